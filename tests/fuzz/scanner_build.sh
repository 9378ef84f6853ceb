#!/bin/sh
# Generates the scanner of one specification with the built morv and links it
# with scanner_fuzz.c under libFuzzer and the sanitizers.
# Usage: scanner_build.sh SPEC OUT_BINARY [morv options...]   (needs build.sh first)
set -e
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${MORV_FUZZ_BUILD:-$src/build-fuzz}
spec=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$(dirname "$2")"
out=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$spec" spec.l
ASAN_OPTIONS=detect_leaks=0 "$build/morv" spec.l lexer.c -n -e "$@"
clang -std=c99 -O1 -g -Dhuge= -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
    -I"$work" "$src/tests/fuzz/scanner_fuzz.c" -o "$out"
if ls dfa*.tbl >/dev/null 2>&1; then cp dfa*.tbl "$(dirname "$out")/"; fi
echo "built $out"
