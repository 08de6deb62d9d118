#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
# Sanitized C++ builds need about 1.5 GB per compiler: size the job count to memory.
jobs=$(awk -v n="$(nproc)" '/MemAvailable/ {j = int($2 / 1500000); if (j < 1) j = 1; if (j > n) j = n; print j}' /proc/meminfo)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBRAX_SANITIZE=ON -DNIMBRAX_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
# A short run of every fuzz target (clang's libFuzzer, in its own build tree).
bash fuzz/run.sh
# The web page for the browser tests (tests/web), from this tree's assets.
bash scripts/web-setup.sh
HOST_BUILD=build-test JOBS="$jobs" bash scripts/build-web.sh
cd build-test
# The whole log goes to a file; the terminal gets the failures and the summary.
if ctest --output-on-failure -j "$(nproc)" --timeout 600 > ctest.log 2>&1; then
  sed -n '/tests passed/,$p' ctest.log
else
  echo "Failed tests and their output (full log: build-test/ctest.log):"
  grep -E -A80 '\*\*\*(Failed|Timeout|Exception)|Not Run' ctest.log | head -n 1500 || true
  sed -n '/tests passed/,$p' ctest.log
  exit 1
fi
