#!/usr/bin/env bash
# The collection workbench in the shipped 32-bit build, under Wine: the core's sweep in 12 ms
# slices (zt_analyse_sets, with a made-up table of 800,000 rows sorted), then the board driven
# by its keys (zt_analyse_bench: F8 on each file, and the collection window on 800,000 rows).
#   bench/win/analyse.sh [puzzles folder]   (default: ../shared/puzzles beside the tree)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
dir=$(cd "${1:-../shared/puzzles}" 2>/dev/null && pwd) || { echo "no puzzles folder" >&2; exit 1; }
cmake --preset win32 >/dev/null && cmake --build --preset win32 -j4 &&
  cmake --build --preset win32 --target zt_analyse_sets zt_analyse_bench || exit 1
. scripts/rig.sh
rig_start_display || exit 1
trap rig_stop EXIT
rig_prefix
top="$(winepath -w "$dir/puzzles3_magictour_top1465.txt")"
gen="$(winepath -w "$dir/gen_minimal.txt")"
cd build/win32/bin
wine zt_analyse_sets.exe "$top" "$gen" --table 800000
wine zt_analyse_bench.exe file "$top" "$gen"
wine zt_analyse_bench.exe window 800000
