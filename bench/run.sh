#!/usr/bin/env bash
# The benchmark in one command: installs the peers (flex, re2c) and the tools
# (hyperfine, GNU time) when missing, builds MORV in Release in a build
# directory of its own, and writes bench/results/full.md (or quick.md).
# Usage: bench/run.sh [--quick] [--only generators,scanners,samejob,shapes,comments]
#                     [--output FILE] [--keep] [--morv-variant NAME=CFLAGS]...
#                     [--morv-option NAME=OPTIONS]...
#   --quick   10 MB of input, 3 runs per figure: for trying changes out
#   --keep    leave the working directory (specifications, scanners, inputs)
#   --morv-variant NAME=CFLAGS  one more MORV scanner in the throughput tables,
#             its C file compiled with CFLAGS (say a switch of the skeleton)
#   --morv-option NAME=OPTIONS  one more MORV scanner in the throughput tables,
#             generated with the morv options OPTIONS added (say "direct=--direct")
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
quick=
only=generators,scanners,samejob,shapes,comments
output=
keep=
variants=()
while [ $# -gt 0 ]; do
    case $1 in
        --quick) quick=--quick ;;
        --only) only=$2; shift ;;
        --output) output=$2; shift ;;
        --keep) keep=1 ;;
        --morv-variant) variants+=(--morv-variant "$2"); shift ;;
        --morv-option) variants+=(--morv-option "$2"); shift ;;
        *) echo "usage: $0 [--quick] [--only LIST] [--output FILE] [--keep] [--morv-variant NAME=CFLAGS]" \
                "[--morv-option NAME=OPTIONS]" >&2
           exit 2 ;;
    esac
    shift
done
if [ -z "$output" ]; then
    output=$repo/bench/results/full.md
    [ -z "$quick" ] || output=$repo/bench/results/quick.md
fi

missing=
command -v flex > /dev/null || missing="$missing flex"
command -v re2c > /dev/null || missing="$missing re2c"
command -v hyperfine > /dev/null || missing="$missing hyperfine"
[ -x /usr/bin/time ] || missing="$missing time"
command -v python3 > /dev/null || missing="$missing python3"
command -v cmake > /dev/null || missing="$missing cmake"
command -v cc > /dev/null || missing="$missing gcc"
if [ -n "$missing" ]; then
    echo "installing:$missing" >&2
    as_root=
    [ "$(id -u)" -eq 0 ] || as_root=sudo
    $as_root apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq $missing
fi

build=$repo/build-bench
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j4 --target morv > /dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/morv-bench.XXXXXX")
if [ -z "$keep" ]; then
    trap 'rm -rf "$work"' EXIT
else
    echo "working directory: $work" >&2
fi
mkdir -p "$(dirname "$output")"
python3 "$repo/bench/measure.py" --morv "$build/morv" --repo "$repo" --work "$work" \
    --output "$output" $quick --only "$only" "${variants[@]}"
cat "$output"
