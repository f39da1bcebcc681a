#!/usr/bin/env bash
# The rating sweep in the shipped 32-bit build, under Wine.
#   bench/win/rating.sh [ratings folder] [-n N]   (default: ../shared/ratings beside the tree)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
dir=$(cd "${1:-../shared/ratings}" 2>/dev/null && pwd) || { echo "no ratings folder" >&2; exit 1; }
shift || true
cmake --preset win32 >/dev/null && cmake --build --preset win32 --target zt_rate_sets || exit 1
. scripts/rig.sh
trap rig_stop EXIT
rig_prefix
for f in top1465.se121.tsv gen_minimal_2000.se121.tsv; do
  wine build/win32/bin/zt_rate_sets.exe "$(winepath -w "$dir/$f")" "$@"
done
