#!/usr/bin/env bash
# The Windows build of morv, run under wine, beside the native build:
#  1. its skeleton files (scrambled by morv-skel.exe) are those of the native build;
#  2. the examples and the golden specifications under ten option sets (and
#     each golden case's own arguments): every file left, standard output,
#     the messages and the exit status are the native run's, byte for byte
#     (the console's CR LF line ends of the messages taken back to LF, and a
#     depfile's "Z:/" back to "/": wine's drive Z: is the root);
#  3. the generated scanners compiled with MinGW-w64 and run under wine, on
#     the sample inputs as a named file and as standard input, and on input
#     with CR LF line ends and a Ctrl-Z byte: the native scanners' listings;
#  4. faults and links: an output that is the specification through a hard
#     or a symbolic link, an output in a directory that is not there, a failed
#     run over an older output, an output replaced over an older file, and a
#     run ended by Ctrl-C: the native messages and statuses, and nothing left;
#  5. the CMake package's example (examples/cmake) against the installed
#     Windows build, configured with the same toolchain file and Ninja, its
#     morv.exe run through wine: the program prints expected.out, and the
#     dependency files, the runs' and CMake's reading of them, name the
#     skeleton files with their drive intact.
# Usage: tests/windows/run.sh WINDOWS_BUILD NATIVE_BUILD WORK_DIR
# WINDOWS_BUILD: a build with cmake/mingw-w64-x86_64.cmake. Needs wine
# (Debian's wine64) and x86_64-w64-mingw32-gcc. Writes only inside WORK_DIR
# (the wine prefix too, unless WINEPREFIX is set).
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 WINDOWS_BUILD NATIVE_BUILD WORK_DIR" >&2
    exit 2
fi
win_build=$(cd "$1" && pwd)
native_build=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$3"
mkdir -p "$3"
work=$(cd "$3" && pwd)
# No menu entries, no .NET or HTML engine: wine writes nothing outside its prefix.
export WINEPREFIX=${WINEPREFIX:-$work/wineprefix} WINEDEBUG=-all
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
export WINE=${WINE:-wine} WIN_MORV=$win_build/morv.exe NATIVE_MORV=$native_build/morv SKELETONS=$native_build
CC_WIN=${CC_WIN:-x86_64-w64-mingw32-gcc}
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Starts the wine server once, so that parallel runs do not race to make the prefix.
$WINE cmd /c exit 0 >/dev/null 2>&1 || true

echo "-- skeleton files"
for skeleton in transit.gen direct.gen main.gen; do
    cmp -s "$win_build/$skeleton" "$native_build/$skeleton" || fail "$skeleton of the Windows build differs"
done

echo "-- generator runs"
specs=$work/specs
mkdir -p "$specs"
for spec in "$src"/examples/*/*.l; do
    name=ex_$(basename "$(dirname "$spec")")_$(basename "$spec" .l)
    cp "$spec" "$specs/$name.l"
    options=$(dirname "$spec")/options
    if [ -f "$options" ]; then cp "$options" "$specs/$name.args"; else : >"$specs/$name.args"; fi
done
for case_dir in "$src"/tests/driver/golden/*/; do
    name=golden_$(basename "$case_dir")
    cp "$case_dir/spec.l" "$specs/$name.l"
    cp "$case_dir/args" "$specs/$name.args"
done
sets=("" "-c -m" "-h -k" "--direct" "--token-codes --reentrant --warning-free" "--line-directives"
    "--graph g.dot --header-file scan.h --depfile scan.d" "-n -s3 --output -" "--examples" "--try spec.l" OWN)
printf '%s\n' "${sets[@]}" >"$work/sets.txt"

# One run on one side: SIDE SPEC SET_INDEX.
one_run() {
    local side=$1 spec=$2 index=$3 set name dir
    set=$(sed -n "$((index + 1))p" "$work/sets.txt")
    [ "$set" = OWN ] && set=$(cat "${spec%.l}.args")
    name=$(basename "$spec" .l).$index
    dir=$work/runs/$name/$side
    mkdir -p "$dir"
    cp "$spec" "$dir/spec.l"
    cd "$dir"
    # shellcheck disable=SC2086
    if [ "$side" = native ]; then
        MORV_SKELETON_DIR=$SKELETONS "$NATIVE_MORV" spec.l lexer.c $set >../native.stdout 2>../native.stderr &&
            echo 0 >../native.status || echo $? >../native.status
    else
        MORV_SKELETON_DIR=$SKELETONS $WINE "$WIN_MORV" spec.l lexer.c $set >../windows.stdout 2>../windows.stderr &&
            echo 0 >../windows.status || echo $? >../windows.status
        # The console's line ends; the generated text of --output - stays as it is.
        case " $set " in *" --output - "*) ;; *) sed -i 's/\r$//' ../windows.stdout ;; esac
        sed -i 's/\r$//' ../windows.stderr
        [ -f scan.d ] && sed -i 's#Z:/#/#g' scan.d
    fi
    return 0
}
export -f one_run
export work
for spec in "$specs"/*.l; do
    for index in "${!sets[@]}"; do
        echo "native $spec $index"
        echo "windows $spec $index"
    done
done | xargs -P "${JOBS:-4}" -n 3 bash -c 'one_run "$@"' _
runs=0
for run in "$work"/runs/*/; do
    runs=$((runs + 1))
    name=$(basename "$run")
    for part in stdout stderr status; do
        cmp -s "$run/native.$part" "$run/windows.$part" || fail "$name: $part differs"
    done
    diff -r "$run/native" "$run/windows" >/dev/null || fail "$name: the files left differ"
done
echo "$runs runs on each side compared"

echo "-- generated scanners"
scanners=$work/scanners
mkdir -p "$scanners"
printf 'x = 1\r\ny = 2\r\n\032z = 3\n' >"$scanners/crlf.txt"
for example in calc clike keywords; do
    dir=$scanners/$example
    mkdir -p "$dir"
    cp "$src/examples/$example/$example.l" "$src/examples/$example/$example.txt" "$dir/"
    options=
    [ -f "$src/examples/$example/options" ] && options=$(cat "$src/examples/$example/options")
    # shellcheck disable=SC2086
    (cd "$dir" && MORV_SKELETON_DIR=$SKELETONS "$NATIVE_MORV" "$example.l" lexer.c -e $options >/dev/null)
    cc -std=c99 -O1 -w -Dhuge= -o "$dir/native" "$dir/lexer.c"
    $CC_WIN -std=c99 -O1 -w -Dhuge= -o "$dir/windows.exe" "$dir/lexer.c"
    for input in "$dir/$example.txt" "$scanners/crlf.txt"; do
        for how in file stdin; do
            tag=$scanners/$example.$(basename "$input" .txt).$how
            for side in native windows; do
                program=$dir/native
                [ $side = windows ] && program="$WINE $dir/windows.exe"
                if [ $how = file ]; then
                    $program "$input" >"$tag.$side.out" 2>"$tag.$side.err" && status=0 || status=$?
                else
                    $program <"$input" >"$tag.$side.out" 2>"$tag.$side.err" && status=0 || status=$?
                fi
                echo "$status" >"$tag.$side.status"
            done
            sed -i 's/\r$//' "$tag.windows.out" "$tag.windows.err"
            for part in out err status; do
                cmp -s "$tag.native.$part" "$tag.windows.$part" ||
                    fail "scanner $(basename "$tag"): standard $part differs"
            done
        done
    done
done

echo "-- faults and links"
faults=$work/faults
# Each case: NAME, a shell line that prepares the directory, the arguments.
# Both sides start from the same files; what is left, the messages and the
# status must be the same.
fault_case() {
    local name=$1 prepare=$2 args=$3 side
    for side in native windows; do
        local dir=$faults/$name/$side
        mkdir -p "$dir"
        cp "$src/examples/calc/calc.l" "$dir/spec.l"
        printf 'old\n' >"$dir/old.c"
        (cd "$dir" && eval "$prepare")
        # shellcheck disable=SC2086
        if [ $side = native ]; then
            (cd "$dir" && MORV_SKELETON_DIR=$SKELETONS "$NATIVE_MORV" $args >../native.out 2>&1) &&
                echo 0 >>"$faults/$name/native.out" || echo $? >>"$faults/$name/native.out"
        else
            (cd "$dir" && MORV_SKELETON_DIR=$SKELETONS $WINE "$WIN_MORV" $args >../windows.out 2>&1) &&
                echo 0 >>"$faults/$name/windows.out" || echo $? >>"$faults/$name/windows.out"
            sed -i 's/\r$//' "$faults/$name/windows.out"
        fi
    done
    cmp -s "$faults/$name/native.out" "$faults/$name/windows.out" || fail "fault $name: messages or status differ"
    diff -r "$faults/$name/native" "$faults/$name/windows" >/dev/null || fail "fault $name: the files left differ"
}
fault_case hard_link 'ln spec.l hard.c' 'spec.l hard.c'
fault_case symbolic_link 'ln -s spec.l link.c' 'spec.l link.c'
fault_case depfile_link 'ln -s spec.l link.d' 'spec.l out.c --depfile link.d'
fault_case no_directory '' 'spec.l missing/out.c'
fault_case output_a_directory 'mkdir out.c' 'spec.l out.c'
fault_case failed_run_keeps_old 'printf "%%%%\n%%%%\n" >bad.l' 'bad.l old.c -e'
fault_case replaces_old '' 'spec.l old.c'
fault_case keeps_working_files '' 'spec.l old.c -k -h'

# Ctrl-C in the middle of a long run (about 2 s under wine, 250 MB): wine
# gives the console's control handler SIGINT. The run leaves no working
# directory and no temporary file, and the older output stays.
dir=$faults/interrupt
mkdir -p "$dir"
python3 -c 'print("%%\nab [ab]\ntail ({ab})*a" + "{ab}" * 19 + "\n%%\n{tail} return \"T\";\n%%")' >"$dir/big.l"
printf 'old\n' >"$dir/out.c"
(cd "$dir" && MORV_SKELETON_DIR=$SKELETONS exec $WINE "$WIN_MORV" big.l out.c -c >run.out 2>&1) &
run=$!
sleep "${INTERRUPT_AFTER:-1}"
kill -INT "$run" 2>/dev/null || true
wait "$run" && status=0 || status=$?
left=$(cd "$dir" && ls -A | grep -v -x -e big.l -e out.c -e run.out || true)
if [ "$status" -eq 0 ]; then
    echo "note: the run ended before Ctrl-C came (INTERRUPT_AFTER=${INTERRUPT_AFTER:-1} s)"
else
    [ "$(cat "$dir/out.c")" = old ] || fail "interrupt: the older output changed"
fi
[ -z "$left" ] || fail "interrupt: left behind: $left"

echo "-- the CMake example against the installed Windows build"
prefix=$work/prefix
cmake --install "$win_build" --prefix "$prefix" >/dev/null
example=$work/example
if cmake -S "$src/examples/cmake" -B "$example" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" >"$work/example.log" 2>&1 &&
    cmake --build "$example" >>"$work/example.log" 2>&1; then
    $WINE "$example/two_scanners.exe" "$src/examples/cmake/numbers.txt" "$src/examples/cmake/words.txt" |
        sed 's/\r$//' >"$work/example.out"
    cmp -s "$work/example.out" "$src/examples/cmake/expected.out" || fail "CMake example: output differs"
    grep -q 'morv.exe' "$work/example.log" || fail "CMake example: morv.exe was not the generator"
    # Each run's own, and the one CMake read back from it for Ninja.
    for depfile in "$example"/morv_*/*.d "$example"/CMakeFiles/d/*.d; do
        grep -q 'Z:/.*transit.gen' "$depfile" || fail "CMake example: $depfile lost the drive of transit.gen"
    done
else
    fail "CMake example: configure or build failed (see $work/example.log)"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failures (details in $work)" >&2
    exit 1
fi
echo "Windows build: every comparison as on the native build"
