#!/usr/bin/env bash
# Sets up, builds and starts Nimbrax with a local portal on a free loopback port.
# Extra arguments go to the game (see ./build/nimbrax --help); ./run.sh --web serves
# the web page instead and prints its address.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
# Sanitized C++ builds need about 1.5 GB per compiler: size the job count to memory.
jobs=$(awk -v n="$(nproc)" '/MemAvailable/ {j = int($2 / 1500000); if (j < 1) j = 1; if (j > n) j = n; print j}' /proc/meminfo)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRAX_TESTS=OFF -DNIMBRAX_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"

# ./run.sh --web: the game as a web page, served with the portal from one origin.
if [ "${1:-}" = "--web" ]; then
  bash scripts/web-setup.sh
  HOST_BUILD=build JOBS="$jobs" bash scripts/build-web.sh
  mkdir -p build/portal-data
  portfile=$(mktemp)
  build/nimbrax-portal --port "${NIMBRAX_WEB_PORT:-0}" --db build/portal-data/portal.sqlite --port-file "$portfile" \
    --web-root build-web/page >/dev/null &
  portal_pid=$!
  trap 'kill $portal_pid 2>/dev/null || true; rm -f "$portfile"' EXIT
  for _ in $(seq 1 100); do [ -s "$portfile" ] && break; sleep 0.05; done
  echo "Nimbrax in a web page: open http://127.0.0.1:$(cat "$portfile")/play/ (Ctrl-C stops the portal)"
  wait $portal_pid
  exit 0
fi

portal_args=()
if [ -x build/nimbrax-portal ]; then
  mkdir -p build/portal-data
  portfile=$(mktemp)
  build/nimbrax-portal --port 0 --db build/portal-data/portal.sqlite --port-file "$portfile" &
  portal_pid=$!
  trap 'kill $portal_pid 2>/dev/null || true; rm -f "$portfile"' EXIT
  for _ in $(seq 1 100); do [ -s "$portfile" ] && break; sleep 0.05; done
  portal_args=(--portal "http://127.0.0.1:$(cat "$portfile")")
fi
build/nimbrax "${portal_args[@]}" "$@"
