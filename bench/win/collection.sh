#!/usr/bin/env bash
# A collection at the reader's bound in the shipped 32-bit board, under Wine: first puzzle on
# screen, step to the last, memory against the file's size.
#   bench/win/collection.sh [megabytes] [grids]   (default 64, one puzzle a line)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset win32 >/dev/null && cmake --build --preset win32 && cmake --build --preset win32 --target zt_collection_bench || exit 1
. scripts/rig.sh
rig_start_display || exit 1
trap rig_stop EXIT
rig_prefix
cd build/win32/bin && wine zt_collection_bench.exe "${1:-64}" ${2:-}
