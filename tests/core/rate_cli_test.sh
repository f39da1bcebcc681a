#!/usr/bin/env bash
# zentile_rate from outside: one line a puzzle with four fields after it, the verdict words
# in place of ratings, --path lines under a rated puzzle, and a non-zero exit only for a
# file it cannot read.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "rate_cli_test: $*" >&2; exit 1; }

printf '%s\n' \
  ".3...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79....." \
  "13...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79....." \
  ".....9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79....." \
  "33...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79....." > "$dir/set.txt"

out=$("$tool" "$dir/set.txt") || fail "exit $? on a readable file"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 4 ] || fail "not one line a puzzle: $out"
first=$(printf '%s\n' "$out" | sed -n 1p)
IFS=$'\t' read -r puzzle er ep ed hardest <<<"$first"
[ "$puzzle" = ".3...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79....." ] ||
  fail "puzzle field: $puzzle"
for r in "$er" "$ep" "$ed"; do [[ "$r" =~ ^[0-9]+\.[0-9]$ ]] || fail "rating field: $first"; done
[ -n "$hardest" ] || fail "no technique: $first"
[ "$(printf '%s\n' "$out" | sed -n 2p | cut -f2)" = invalid ] || fail "no solution: $out"
[ "$(printf '%s\n' "$out" | sed -n 3p | cut -f2)" = multiple ] || fail "several: $out"
[ "$(printf '%s\n' "$out" | sed -n 4p | cut -f2)" = clash ] || fail "clash: $out"

path=$("$tool" --path "$dir/set.txt") || fail "exit $? with --path"
steps=$(printf '%s\n' "$path" | grep -c '^  [0-9]\+\.[0-9]'$'\t')
[ "$steps" -gt 10 ] || fail "too few step lines: $path"

"$tool" "$dir/missing.txt" >/dev/null 2>&1 && fail "a missing file read as fine"
"$tool" "$dir/set.txt" "$dir/missing.txt" >"$dir/both.txt" 2>/dev/null && fail "a missing file after a good one read as fine"
[ "$(wc -l <"$dir/both.txt")" -eq 4 ] || fail "the readable file's lines are lost when another fails"
echo "rate_cli_test: passed"
