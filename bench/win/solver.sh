#!/usr/bin/env bash
# The validity test over the puzzle sets in the shipped 32-bit build, under Wine.
#   bench/win/solver.sh [puzzle folder]   (default: ../shared/puzzles beside the tree)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
sets=$(cd "${1:-../shared/puzzles}" 2>/dev/null && pwd) || { echo "no puzzle folder" >&2; exit 1; }
cmake --preset win32 >/dev/null && cmake --build --preset win32 --target zt_solve_sets || exit 1
. scripts/rig.sh
trap rig_stop EXIT
rig_prefix
wine build/win32/bin/zt_solve_sets.exe "$(winepath -w "$sets")"
