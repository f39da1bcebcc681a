#!/usr/bin/env bash
# Runs before the package tests: makes the downloads from this build, unpacks the zip as a user
# would, and tells the tests (which run under Wine) where everything is, as Windows paths.
set -euo pipefail
src=$1
build=$2
out=$build/package-test
"$src/scripts/package" "$build"

get() { sed -n "s/^$1=//p" "$build/package/package.ini"; }
version=$(get version)
zip=$(get zip)
setup=$(get setup)
programs=$(get programs)

rm -rf "$out"
# Unpacked into a folder with a space in its name, as Windows users' folders often have.
unpacked="$out/unpacked here"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
top=$(ls -A "$unpacked")
if [ "$top" != "Zentile-$version" ]; then
  echo "prepare: the zip should hold one folder Zentile-$version, it holds: $top" >&2
  exit 1
fi

winpath() { local p=${1//\//\\}; echo "Z:$p"; }
cat >"$out/package.ini" <<INI
[package]
version=$version
setup=$(winpath "$setup")
unpacked=$(winpath "$unpacked/$top")
programs=$programs
INI
echo "prepare: $zip unpacked into $unpacked/$top"
