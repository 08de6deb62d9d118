#!/usr/bin/env bash
# Sets up, builds and starts Nimbrax with a local portal on a free loopback port.
# --challenge (first) also starts a mosquitto of its own on a free loopback port
# and turns the two-player challenge on; --web serves the web page instead and
# prints its address. Other arguments go to the game (see ./build/nimbrax --help).
set -euo pipefail
cd "$(dirname "$0")"
challenge=0
if [ "${1:-}" = "--challenge" ]; then
  challenge=1
  shift
fi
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

pids=()
scratch=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "${scratch[@]}"' EXIT

portal_args=()
if [ -x build/nimbrax-portal ]; then
  mkdir -p build/portal-data
  portfile=$(mktemp)
  scratch+=("$portfile")
  build/nimbrax-portal --port 0 --db build/portal-data/portal.sqlite --port-file "$portfile" &
  pids+=($!)
  for _ in $(seq 1 100); do [ -s "$portfile" ] && break; sleep 0.05; done
  portal_args=(--portal "http://127.0.0.1:$(cat "$portfile")")
fi

port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

challenge_args=()
if [ "$challenge" = 1 ]; then
  broker_dir=$(mktemp -d)
  scratch+=("$broker_dir")
  port=0
  for _ in $(seq 1 50); do
    candidate=$((20000 + RANDOM % 40000))
    if ! port_answers "$candidate"; then port=$candidate; break; fi
  done
  bash scripts/challenge-broker.sh "$broker_dir" "$port" 2>"$broker_dir/log" &
  pids+=($!)
  for _ in $(seq 1 100); do port_answers "$port" && break; sleep 0.05; done
  port_answers "$port" || { cat "$broker_dir/log" >&2; echo "the challenge broker did not start" >&2; exit 1; }
  challenge_args=(--multiplayer "127.0.0.1:$port")
  echo "Challenge broker on 127.0.0.1:$port. A second player, while this game runs:"
  echo "  build/nimbrax ${portal_args[*]} ${challenge_args[*]} --data-dir build/second-player"
fi
build/nimbrax "${portal_args[@]}" "${challenge_args[@]}" "$@"
