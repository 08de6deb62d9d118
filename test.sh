#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
# Sanitized C++ builds need about 1.5 GB per compiler: size the job count to memory.
jobs=$(awk -v n="$(nproc)" '/MemAvailable/ {j = int($2 / 1500000); if (j < 1) j = 1; if (j > n) j = n; print j}' /proc/meminfo)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBRAX_SANITIZE=ON >/dev/null
cmake --build build-test -j "$jobs"
cd build-test
ctest --output-on-failure -j "$(nproc)" --timeout 600
# A short run of every fuzz target (clang's libFuzzer, in its own build tree).
cd ..
bash fuzz/run.sh
