#!/usr/bin/env bash
# A print queue of the margin tests' own: cups-pdf, as the PDF queue, but its page description
# insets every paper's imageable area as a printer with hardware margins does, by a different
# amount on each side (left 54, top 72, right 18, bottom 36 points), so a page laid out on the
# paper instead of the printable area shows on which side it went wrong.
#   inset-queue.sh add NAME FOLDER   make the queue NAME (its page description goes to FOLDER)
#   inset-queue.sh remove NAME       remove the queue NAME
# Needs a running scheduler (scripts/setup-printer); removes only the queue it was given.
set -uo pipefail
action=${1:-} name=${2:-}
[ -n "$name" ] || { echo "usage: inset-queue.sh add NAME FOLDER | remove NAME" >&2; exit 2; }

case "$action" in
remove)
  if lpstat -p "$name" >/dev/null 2>&1; then
    lpadmin -x "$name" || exit 1
  fi
  exit 0
  ;;
add)
  folder=${3:-}
  [ -n "$folder" ] || { echo "inset-queue.sh: no folder for the page description" >&2; exit 2; }
  lpstat -r 2>/dev/null | grep -q "is running" || { echo "inset-queue.sh: no scheduler (run scripts/setup-printer)" >&2; exit 1; }
  base=$(ls /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)
  [ -n "$base" ] || { echo "inset-queue.sh: no cups-pdf page description (install printer-driver-cups-pdf)" >&2; exit 1; }
  mkdir -p "$folder"
  ppd="$folder/$name.ppd"
  # *ImageableArea Name/Text: "llx lly urx ury", in points from the paper's lower left corner.
  awk 'BEGIN { left = 54; bottom = 36; right = 18; top = 72 }
       /^\*ImageableArea / && match($0, /"[0-9.]+ [0-9.]+ [0-9.]+ [0-9.]+"/) {
         split(substr($0, RSTART + 1, RLENGTH - 2), v, " ")
         printf "%s\"%g %g %g %g\"%s\n", substr($0, 1, RSTART - 1), v[1] + left, v[2] + bottom, v[3] - right,
                v[4] - top, substr($0, RSTART + RLENGTH)
         next }
       { print }' "$base" > "$ppd" || exit 1
  if ! grep -q '^\*ImageableArea ' "$ppd" || grep -q '^\*ImageableArea [^"]*"0 0 ' "$ppd"; then
    echo "inset-queue.sh: no imageable area of $base was inset" >&2
    exit 1
  fi
  lpadmin -p "$name" -v cups-pdf:/ -E -P "$ppd" 2>/dev/null || exit 1
  cupsenable "$name" && cupsaccept "$name" || exit 1
  lpstat -p "$name" >/dev/null 2>&1 || exit 1
  echo "inset-queue.sh: queue $name ready"
  ;;
*)
  echo "usage: inset-queue.sh add NAME FOLDER | remove NAME" >&2
  exit 2
  ;;
esac
