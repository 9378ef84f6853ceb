#!/usr/bin/env bash
# The cost of MORV_FSYNC=1 (every output flushed to the disk before the
# renames): whole runs of the built morv on the keyword specification of
# spec_bench.sh with K keywords, with one output and with five (-h
# --header-file --depfile --graph), without and with the flush; the median
# of RUNS runs each (hyperfine). The runs are made in DIR (default: a new
# directory under the current one, so that the disk measured is the one a
# build would write to; /tmp may be memory).
# Usage: bench/fsync_bench.sh [BUILD_DIR] [RUNS] [DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-60}
work=${3:-$(mktemp -d ./fsync-bench.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
trap 'rm -rf "$work"' EXIT
cd "$work"
export MORV_SKELETON_DIR="$build"
spec() {
  echo "%%"
  echo "letter [A-Za-z_]"
  echo "digit [0-9]"
  echo "ident {letter}({letter}|{digit})*"
  echo "number {digit}+"
  echo "white [\\ \\t\\n]+"
  echo "%%"
  awk -v n="$1" 'BEGIN { srand(7); for (i = 0; i < n; i++) { w = ""; len = 3 + int(rand() * 8);
    for (j = 0; j < len; j++) w = w sprintf("%c", 97 + int(rand() * 26)); printf "%s%d return \"kw\";\n", w, i } }'
  echo '{ident} return "id";'
  echo '{number} return "num";'
  echo '{white} ;'
  echo "%%"
}
median() {
  hyperfine -N -w 3 -r "$runs" --export-json times.json "$@" >/dev/null 2>&1
  python3 -c "import json; print('%.2f ms' % (json.load(open('times.json'))['results'][0]['median'] * 1000))"
}
echo "| keywords | outputs | without fsync | MORV_FSYNC=1 |"
echo "|---|---|---|---|"
for k in 10 100 1000; do
  spec "$k" > "kw$k.l"
  for outputs in one five; do
    args="kw$k.l out.c -c -n"
    [ "$outputs" = five ] && args="$args -h --header-file out.h --depfile out.d --graph out.dot"
    off=$(unset MORV_FSYNC; median "$build/morv $args")
    on=$(MORV_FSYNC=1 median "$build/morv $args")
    echo "| $k | $outputs | $off | $on |"
  done
done
