#!/usr/bin/env bash
# The reader at memory speed: whole processes on a 64 MiB collection of one puzzle a line (made
# from the public sets), timed in turns in the same run: a program that only reads the file and
# counts its newlines (a piece at a time, and the whole file into one string first), the reader
# of this tree, and the reader of a base commit (built from its own board/core); each round in
# another order, the ratios taken within each round against the piecewise anchor.
#   bench/core/reader.sh [puzzles folder] [base commit] [rounds]
#   (defaults: ../shared/puzzles, the commit this branch left main at, 9 rounds)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
puzzles="${1:-../shared/puzzles}"
base="${2:-$(git merge-base HEAD main)}"
rounds="${3:-9}"
out=build/bench-reader
mkdir -p "$out"

cmake --preset native >/dev/null
cmake --build --preset native -j4 --target zentile_read_file zentile_read_count >/dev/null
bin=build/native/bench

# The collection: every 81-character line of the sets, over and over, to 64 MiB in whole lines.
file="$out/collection_64MiB.txt"
if [ ! -s "$file" ]; then
  cat "$puzzles"/*.txt | awk 'length($0) == 81' > "$out/lines.txt"
  [ -s "$out/lines.txt" ] || { echo "no puzzle lines in $puzzles" >&2; exit 1; }
  awk -v limit=$((64 * 1024 * 1024)) 'BEGIN { n = 0 } { l[n++] = $0 }
    END { total = 0; for (i = 0; total + 82 <= limit; i = (i + 1) % n) { print l[i]; total += 82 } }' \
    "$out/lines.txt" > "$file"
fi
bytes=$(stat -c %s "$file")

# The base commit's reader: its board/core with this tree's small driver.
rm -rf "$out/base" && mkdir -p "$out/base"
git archive "$base" board/core | tar -x -C "$out/base"
g++ -std=c++17 -O3 -DNDEBUG -I"$out/base/board/core" -Ibench/core "$out"/base/board/core/*.cpp \
  bench/core/read_file.cpp -o "$out/base/zentile_read_file"

declare -A cmd=([anchor]="$bin/zentile_read_count $file" [whole]="$bin/zentile_read_count --whole $file"
                [reader]="$bin/zentile_read_file $file" [base]="$out/base/zentile_read_file $file")
names=(anchor whole reader base)
declare -A times peaks
for ((r = 0; r < rounds; ++r)); do
  for ((k = 0; k < 4; ++k)); do
    name=${names[$(((r + k) % 4))]}
    t0=$(date +%s%N)
    line=$(${cmd[$name]})
    t1=$(date +%s%N)
    times[$name]+="$(((t1 - t0) / 1000)) "
    peaks[$name]=$(echo "$line" | sed 's/.*peak_growth_kib //')
    [ "$name" = reader ] && count=${line%% *}
  done
done

python3 - "$bytes" "$count" "${times[anchor]}" "${times[whole]}" "${times[reader]}" "${times[base]}" \
  "${peaks[anchor]}" "${peaks[whole]}" "${peaks[reader]}" "${peaks[base]}" "$base" <<'PY'
import statistics, sys
keys = ("anchor", "whole", "reader", "base")
bytes_, count = int(sys.argv[1]), sys.argv[2]
t = {k: [int(x) for x in v.split()] for k, v in zip(keys, sys.argv[3:7])}
peak = dict(zip(keys, (int(x) for x in sys.argv[7:11])))
print(f"collection: {bytes_:,} bytes, {count} puzzles, one a line (LF); {len(t['anchor'])} rounds, order rotated")
print(f"{'':28}{'median ms':>10}{'MB/s':>9}{'x anchor':>10}{'x whole':>9}{'peak growth':>14}")
for k, what in (("anchor", "read and count, in pieces"), ("whole", "read whole, then count"), ("reader", "reader (this tree)"),
                ("base", "reader (" + sys.argv[11][:10] + ")")):
    m = statistics.median(t[k]) / 1000
    ratio = statistics.median(a / b for a, b in zip(t[k], t["anchor"]))
    whole = statistics.median(a / b for a, b in zip(t[k], t["whole"]))
    print(f"{what:28}{m:10.1f}{bytes_ / m / 1000:9.0f}{ratio:10.2f}{whole:9.2f}{peak[k] / 1024:9.1f} MiB {peak[k] * 1024 / bytes_:4.2f}x")
PY
