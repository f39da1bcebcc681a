#!/usr/bin/env bash
# Start-up benchmark of the programs under Wine against Wine's notepad, on the test rig, after
# the size of each program's shipped set: bench/win/startup.sh [rounds] (default 30). Each round
# starts every program once, in an order rotated round by round; ratios are taken within a round.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset win32 >/dev/null && cmake --build --preset win32 && cmake --build --preset win32 --target zt_startup_bench || exit 1
. scripts/rig.sh
rig_start_display || exit 1
trap rig_stop EXIT
rig_prefix
cd build/win32/bin && wine zt_startup_bench.exe "${1:-30}"
