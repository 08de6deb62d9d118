#!/usr/bin/env bash
# Builds the web page into build-web/page (index.html, page.js, page.wasm,
# page.data): the wasm libraries once per machine (scripts/web-deps.sh), the
# application files from a desktop build (HOST_BUILD, default "build", built
# here when it has none), then engine and game with emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
HOST_BUILD=${HOST_BUILD:-build}
JOBS=${JOBS:-4}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # emscripten's acorn

prefix=$(JOBS=$JOBS bash scripts/web-deps.sh | tail -1)

if [ ! -f "$HOST_BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$HOST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRAX_TESTS=OFF -DNIMBRAX_BENCH=OFF >/dev/null
fi
cmake --build "$HOST_BUILD" -j "$JOBS" --target nimbrax_art nimbrax_sound nimbrax_app_files

host=$(cd "$HOST_BUILD" && pwd)
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNIMBRAX_WEB_PREFIX="$prefix" -DNIMBRAX_HOST_BUILD="$host" >/dev/null
cmake --build build-web -j "$JOBS"
echo "web page: $(pwd)/build-web/page"
