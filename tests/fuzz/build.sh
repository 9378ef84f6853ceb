#!/bin/sh
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz (or the directory given):
# generate_fuzz, skeleton_fuzz, and morv for scanner_build.sh.
set -e
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$src/build-fuzz}
# No recovery: an undefined-behaviour report ends the run like a crash.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target morv_driver morv morv-skel -j4
libs="$build/libmorv_driver.a $build/libmorv_insight.a $build/libmorv_direct.a $build/libmorv_compile.a $build/libmorv_output.a \
      $build/libmorv_codec.a $build/libmorv_dfa.a $build/libmorv_reader.a $build/libmorv_retree.a $build/libmorv_base.a"
clang++ -std=c++17 -O1 -g -Wall -Wextra -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
    -I"$src" "$src/tests/fuzz/generate_fuzz.cpp" "$src/tests/fuzz/SpecGenerator.cpp" \
    $libs -o "$build/generate_fuzz"
echo "built $build/generate_fuzz"
clang++ -std=c++17 -O1 -g -Wall -Wextra -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
    -I"$src" "$src/tests/fuzz/skeleton_fuzz.cpp" "$build/libmorv_codec.a" "$build/libmorv_base.a" -o "$build/skeleton_fuzz"
echo "built $build/skeleton_fuzz"
