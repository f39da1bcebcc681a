#!/usr/bin/env bash
# Takes docs/play-*.png: ZentileDlg on the rig's private display, played by play_shots.exe.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../.."
cmake --build --preset win32 --target ZentileDlg play_shots -j4 || exit 1
. scripts/rig.sh
rig_start_display || exit 1
trap rig_stop EXIT
rig_prefix
out=$(mktemp -d)
scripts/wine-run build/win32/bin/play_shots.exe "$(winepath -w "$out")"
for f in "$out"/*.bmp; do
  convert "$f" "docs/$(basename "${f%.bmp}").png" && echo "docs/$(basename "${f%.bmp}").png"
done
rm -rf "$out"
