#!/usr/bin/env bash
# A collection at the reader's bound in the shipped 32-bit board, under Wine: first puzzle on
# screen, step to the last, what the counter says, memory against the file's size; this tree's
# board against a base commit's, in turns in the same run (the base built from its own sources
# with this tree's measuring program, under build/bench-collection).
#   bench/win/collection.sh [megabytes] [grids|lines] [base commit] [rounds]
#   (defaults: 64, one puzzle a line, the commit this branch left main at, 3 rounds)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
mib="${1:-64}"
form="${2:-lines}"
base="${3:-$(git merge-base HEAD main)}"
rounds="${4:-3}"
cmake --preset win32 >/dev/null && cmake --build --preset win32 -j4 >/dev/null &&
  cmake --build --preset win32 --target zt_collection_bench >/dev/null || exit 1

work="$PWD/build/bench-collection"
if [ "$base" != none ]; then
  src="$work/src-${base:0:12}"
  if [ ! -d "$src" ]; then
    mkdir -p "$src" && git archive "$base" | tar -x -C "$src" || exit 1
  fi
  cp bench/win/collection.cpp "$src/bench/win/collection.cpp"
  (cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake" >/dev/null &&
    cmake --build "$src/build" -j4 --target zt_collection_bench >/dev/null) || exit 1
fi

. scripts/rig.sh
rig_start_display || exit 1
trap rig_stop EXIT
rig_prefix

run() {  # run <label> <bin folder>
  (cd "$1" && wine zt_collection_bench.exe "$mib" "$form") > "$work/out-$2.txt" 2>&1
  sed -n 's/^first puzzle on screen *\([0-9.]*\) ms/\1/p' "$work/out-$2.txt" >> "$work/first-$2.txt"
}
mkdir -p "$work" && rm -f "$work"/first-*.txt
for ((r = 0; r < rounds; ++r)); do
  if [ "$base" != none ] && [ $((r % 2)) -eq 1 ]; then
    run "$src/build/bin" base; run build/win32/bin tree
  else
    run build/win32/bin tree; [ "$base" != none ] && run "$src/build/bin" base
  fi
done

echo "== this tree (last round)"; cat "$work/out-tree.txt"
if [ "$base" != none ]; then echo "== base ${base:0:10} (last round)"; cat "$work/out-base.txt"; fi
python3 - "$work" "$base" <<'PY'
import statistics, sys, os
work, base = sys.argv[1], sys.argv[2]
def times(k):
    p = os.path.join(work, f"first-{k}.txt")
    return [float(x) for x in open(p).read().split()] if os.path.exists(p) else []
t, b = times("tree"), times("base")
print(f"first puzzle on screen, median of {len(t)}: this tree {statistics.median(t):.1f} ms  {t}")
if b:
    print(f"                        median of {len(b)}: base {base[:10]} {statistics.median(b):.1f} ms  {b}")
    print(f"                        base / this tree: {statistics.median(b) / statistics.median(t):.1f}x")
PY
