#!/bin/sh
# Builds every fuzz target and runs each for SECONDS from its seed corpus:
# whole generation (generate_fuzz), the skeleton codec (skeleton_fuzz) and
# the generated scanners of the examples (calc, clike, keywords), as tables
# and as direct code (--direct: calc-direct, clike-direct, keywords-direct),
# on arbitrary input. With JOBS above 1 each target runs in libFuzzer's fork
# mode with that many workers. Prints the executions of each target and
# exits with 1 when a target found a crash, a leak, a timeout or ran out of
# memory; the inputs are then under WORK/artifacts (inputs that were only
# slow once go to WORK/artifacts/retried).
# MORV_FUZZ_ONLY="calc clike" runs only the targets named.
# Usage: tests/fuzz/run.sh [SECONDS] [JOBS] [WORK]      (default 30 1)
# CI: tests/fuzz/run.sh 30         long run: tests/fuzz/run.sh 3600 3
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-30}
jobs=${2:-1}
work=${3:-$src/build-fuzz/runs}
build=${MORV_FUZZ_BUILD:-$src/build-fuzz}
export MORV_FUZZ_BUILD=$build
"$src/tests/fuzz/build.sh" "$build" >/dev/null || exit 1

# Every run starts from the seeds alone.
mkdir -p "$work" && work=$(cd "$work" && pwd) || exit 1
rm -rf "$work"/corpus-* "$work/artifacts"
mkdir -p "$work/artifacts" "$work/scan" || exit 1
for example in calc clike keywords; do
    options=$(cat "$src/examples/$example/options" 2>/dev/null)
    # shellcheck disable=SC2086
    "$src/tests/fuzz/scanner_build.sh" "$src/examples/$example/$example.l" \
        "$work/scan/$example/${example}_fuzz" $options >/dev/null || exit 1
    # shellcheck disable=SC2086
    "$src/tests/fuzz/scanner_build.sh" "$src/examples/$example/$example.l" \
        "$work/scan/$example-direct/${example}_direct_fuzz" $options --direct >/dev/null || exit 1
done

# Seeds: the examples' specifications, the skeletons both scrambled and
# plain, and the examples' sample inputs.
seed() {
    target=$1
    shift
    mkdir -p "$work/corpus-$target"
    for file in "$@"; do cp "$file" "$work/corpus-$target/seed-$(basename "$file")"; done
}
seed generate "$src"/examples/*/*.l
seed skeleton "$build/transit.gen" "$build/direct.gen" "$build/main.gen" "$src"/skeleton/*.c \
    "$build"/skeleton/*.c
printf '' >"$work/corpus-skeleton/seed-empty"
printf '\000' >"$work/corpus-skeleton/seed-nul"
for example in calc clike keywords; do
    seed "$example" "$src/examples/$example/$example.txt"
    seed "$example-direct" "$src/examples/$example/$example.txt"
done

# One target: its options after the corpus; prints "NAME: N executions".
failed=0
fuzz() {
    case " ${MORV_FUZZ_ONLY:-$1} " in *" $1 "*) ;; *) return ;; esac
    name=$1
    dir=$2
    program=$3
    shift 3
    log=$work/$name.log
    fork=""
    if [ "$jobs" -gt 1 ]; then fork="-fork=$jobs"; fi
    # shellcheck disable=SC2086
    (cd "$dir" && setsid "$program" $fork -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/$name-" "$@" "$work/corpus-$name") >"$log" 2>&1
    status=$?
    runs=$(sed -n -e 's/^stat::number_of_executed_units: *//p' -e 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    echo "$name: ${runs:-0} executions, exit status $status"
    # In fork mode the jobs still running when the time is up may write their
    # current input as a timeout (exit status 70). Such an input counts only
    # when it times out again on its own.
    if [ "$status" = 70 ]; then
        status=0
        for input in "$work/artifacts/$name-timeout-"*; do
            [ -e "$input" ] || continue
            if (cd "$dir" && "$program" "$@" "$input") >>"$log.retried" 2>&1; then
                mkdir -p "$work/artifacts/retried"
                mv "$input" "$work/artifacts/retried/"
                echo "$name: $(basename "$input") ran in time when tried again"
            else
                status=70
            fi
        done
    fi
    # A slow unit (an input that took over 10 s, a busy machine for one) is
    # libFuzzer's note, not a failure: it goes aside with the retried ones.
    for input in "$work/artifacts/$name-slow-unit-"*; do
        [ -e "$input" ] || continue
        mkdir -p "$work/artifacts/retried"
        mv "$input" "$work/artifacts/retried/"
        echo "$name: $(basename "$input") was slow once"
    done
    if [ "$status" != 0 ] || ls "$work/artifacts/$name-"* >/dev/null 2>&1; then
        echo "$name: finding, see $log and $work/artifacts" >&2
        failed=1
    fi
}

# A generation under the sanitizers can take seconds: see README.md.
fuzz generate "$work" "$build/generate_fuzz" -timeout=60 -rss_limit_mb=2048 -max_len=4096 \
    -dict="$src/tests/fuzz/morv.dict"
fuzz skeleton "$work" "$build/skeleton_fuzz" -timeout=10 -max_len=4096
for example in calc clike keywords; do
    fuzz "$example" "$work/scan/$example" "./${example}_fuzz" -close_fd_mask=2 -timeout=10 -max_len=70000
    fuzz "$example-direct" "$work/scan/$example-direct" "./${example}_direct_fuzz" -close_fd_mask=2 -timeout=10 \
        -max_len=70000
done
exit $failed
