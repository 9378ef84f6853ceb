#!/bin/sh
# For each seed: a random specification (random_spec.py), its scanner built
# with scanner_build.sh (every third with -c, every fifth with -h), then
# SECONDS of libFuzzer on it. Prints one line per seed; findings stay in WORK.
# Usage: random_scanners.sh FIRST_SEED LAST_SEED [SECONDS] [WORK]
set -u
here=$(cd "$(dirname "$0")" && pwd)
seconds=${3:-10}
work=${4:-/tmp/morv-random-scanners}
for seed in $(seq "$1" "$2"); do
    dir=$work/s$seed
    mkdir -p "$dir/corpus" "$dir/artifacts"
    cd "$dir" || exit 1
    python3 "$here/random_spec.py" "$seed" > spec.l
    options=""
    [ $((seed % 3)) = 0 ] && options="-c"
    [ $((seed % 5)) = 0 ] && options="$options -h"
    # shellcheck disable=SC2086
    if ! "$here/scanner_build.sh" "$dir/spec.l" "$dir/scanner_fuzz" $options > build.log 2>&1; then
        echo "seed $seed: build failed (see $dir/build.log)"
        continue
    fi
    printf 'abc IF if <= 09 \200\377 x\n' > corpus/seed
    ./scanner_fuzz -close_fd_mask=2 -timeout=3 -rss_limit_mb=2048 -max_len=20000 \
        -max_total_time="$seconds" -artifact_prefix="$dir/artifacts/" corpus > fuzz.log 2>&1
    echo "seed $seed options '$options': status $? $(ls artifacts | tr '\n' ' ')"
done
