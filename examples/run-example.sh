#!/bin/sh
# Generates the scanner of one example with the built morv, compiles it with the
# system C compiler and runs it on the example's sample input, printing the token
# listing. The example's options, if any, stand in NAME/options.
# Usage: examples/run-example.sh NAME [BUILD_DIR]   (BUILD_DIR defaults to build)
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 NAME [BUILD_DIR]" >&2
    exit 2
fi
name=$1
examples=$(cd "$(dirname "$0")" && pwd)
example=$examples/$name
if [ ! -f "$example/$name.l" ]; then
    echo "$0: no example $name (expected $example/$name.l)" >&2
    exit 2
fi
build=$(cd "${2:-build}" && pwd)
options=
if [ -f "$example/options" ]; then options=$(cat "$example/options"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$example/$name.l" "$work/"
cd "$work"
# -e: stop at the first error in the specification.
# shellcheck disable=SC2086
"$build/morv" "$name.l" lexer.c -e $options
${CC:-cc} -std=c99 -O2 -Dhuge= -o "$name" lexer.c
"./$name" "$example/$name.txt"
