#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer in build-fuzz/ and runs each
# for FUZZ_SECONDS (default 30) from its seed corpus, all at once. Without
# clang or libFuzzer it says so and succeeds, so the ordinary build is not held up.
# A unit that takes a minute counts as a hang (generous: CI machines are shared).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=${FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz: clang is not installed; skipped"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang has no libFuzzer (libclang-rt-dev); skipped"
  exit 0
fi

jobs=$(awk -v n="$(nproc)" '/MemAvailable/ {j = int($2 / 1500000); if (j < 1) j = 1; if (j > n) j = n; print j}' /proc/meminfo)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBRAX_FUZZ=ON \
  -DNIMBRAX_TESTS=OFF -DNIMBRAX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target nimbrax_fuzz

# Work on copies: what a run adds to a corpus is not committed.
work="$build/fuzz-work"
rm -rf "$work"
pids=()
names=()
for seeds in fuzz/corpus/*/; do
  t=$(basename "$seeds")
  mkdir -p "$work/$t/corpus" "$work/$t/crashes"
  cp "$seeds"* "$work/$t/corpus/"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$work/$t/crashes/" "$work/$t/corpus" >"$work/$t/log.txt" 2>&1 &
  pids+=($!)
  names+=("$t")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]}: $(grep -o 'Done [0-9]* runs' "$work/${names[$i]}/log.txt" || echo done)"
  else
    failed=1
    echo "fuzz: ${names[$i]} FAILED; its input is in $work/${names[$i]}/crashes/"
    tail -n 40 "$work/${names[$i]}/log.txt"
  fi
done
exit "$failed"
