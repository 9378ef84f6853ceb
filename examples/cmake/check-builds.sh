#!/bin/sh
# Builds this example from scratch COUNT times (default 10) against the MORV
# installed in PREFIX, with Ninja and JOBS parallel jobs (default 8), and
# checks every time that the program prints expected.out and that the build
# left no working file of a run behind.
# Usage: examples/cmake/check-builds.sh PREFIX [COUNT [JOBS]]
set -eu
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "usage: $0 PREFIX [COUNT [JOBS]]" >&2
    exit 2
fi
prefix=$(cd "$1" && pwd)
count=${2:-10}
jobs=${3:-8}
example=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
good=0
i=0
while [ "$i" -lt "$count" ]; do
    i=$((i + 1))
    rm -rf "$work/build"
    if cmake -S "$example" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$work/log" 2>&1 &&
        cmake --build "$work/build" -j "$jobs" >>"$work/log" 2>&1 &&
        "$work/build/two_scanners" "$example/numbers.txt" "$example/words.txt" >"$work/out" 2>&1 &&
        cmp -s "$work/out" "$example/expected.out" &&
        [ -z "$(find "$work/build" -name '.morv-*' -o -name morv.tmp -o -name 'transit.*' -o -name regular.tmp)" ]
    then
        good=$((good + 1))
    else
        echo "build $i failed:" >&2
        cat "$work/log" "$work/out" >&2 || true
    fi
done
echo "$good of $count clean builds correct"
[ "$good" -eq "$count" ]
