#!/bin/sh
# Builds the playground page: MORV compiled to WebAssembly with emscripten
# from the same sources, the skeleton files of a native build embedded in its
# file system, the page, the graph drawer from node_modules (run `npm ci` in
# docs/playground first) and the bundled examples, all in OUT_DIR, ready for
# any static file server.
# Usage: docs/playground/build.sh NATIVE_BUILD_DIR OUT_DIR
# The WebAssembly build lives in NATIVE_BUILD_DIR/playground-wasm.
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 NATIVE_BUILD_DIR OUT_DIR" >&2
    exit 2
fi
page=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$page/../.." && pwd)
native=$(cd "$1" && pwd)
for skeleton in transit.gen direct.gen main.gen; do
    if [ ! -f "$native/$skeleton" ]; then
        echo "$0: no $native/$skeleton: build MORV natively first" >&2
        exit 2
    fi
done
viz=$page/node_modules/@viz-js/viz/dist/viz-global.js
if [ ! -f "$viz" ]; then
    echo "$0: no $viz: run npm ci in $page first" >&2
    exit 2
fi
if ! command -v emcmake >/dev/null 2>&1; then
    echo "$0: emcmake not found (Debian: apt-get install emscripten)" >&2
    exit 2
fi
mkdir -p "$2"
out=$(cd "$2" && pwd)
# Debian's emscripten finds acorn among Debian's shared Node.js modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# One module per run, started by the page's worker: it calls main itself, sets the
# umask first (emscripten's starts at 0777) and reads the files from FS.
# C++ exceptions must be caught: errors in a specification end a run by one.
wasm=$native/playground-wasm
link="-fexceptions -sMODULARIZE=1 -sEXPORT_NAME=createMorv -sINVOKE_RUN=0 -sEXIT_RUNTIME=1"
link="$link -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web,worker"
link="$link -sEXPORTED_FUNCTIONS=_main,_umask -sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV"
link="$link --embed-file $native/transit.gen@/skeleton/transit.gen --embed-file $native/direct.gen@/skeleton/direct.gen"
link="$link --embed-file $native/main.gen@/skeleton/main.gen"
emcmake cmake -S "$source" -B "$wasm" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DMORV_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-fexceptions "-DCMAKE_EXE_LINKER_FLAGS=$link" >/dev/null
cmake --build "$wasm" --target morv -j"${MORV_JOBS:-4}"

cp "$wasm/morv.js" "$wasm/morv.wasm" "$viz" "$out/"
cp "$page/index.html" "$page/playground.js" "$page/morv-worker.js" "$page/playground.css" "$out/"
rm -rf "$out/examples"
for spec in "$source"/examples/*/*.l; do
    name=$(basename "$spec" .l)
    example=$(dirname "$spec")
    if [ "$(basename "$example")" != "$name" ] || [ ! -f "$example/$name.txt" ]; then continue; fi
    mkdir -p "$out/examples/$name"
    cp "$spec" "$out/examples/$name/spec.l"
    cp "$example/$name.txt" "$out/examples/$name/input.txt"
    if [ -f "$example/options" ]; then cp "$example/options" "$out/examples/$name/options"; else : >"$out/examples/$name/options"; fi
    echo "$name" >>"$out/examples/list.txt"
done
echo "playground page in $out (serve it: cd $out && python3 -m http.server)"
