#!/usr/bin/env bash
# Plays levels with the human-like bot through the real program (the test
# binary's whole-program fixture and the headless driver) and prints one row
# per level and seed, then a per-level summary.
#   tools/levels/playall.sh [BUILD_DIR] [FIRST-LAST] [SEEDS] [JOBS] [PLAY_LINES_FILE]
#   e.g. tools/levels/playall.sh build-test 1-70 1,2,3 3 runs.txt
# The last argument keeps the raw PLAY lines, so the table of a few levels
# played again can be merged with an earlier one (play_table.py reads them).
set -euo pipefail
build=${1:-build-test}
range=${2:-1-70}
seeds=${3:-1,2,3}
jobs=${4:-3}
keep=${5:-}
bin="$build/tests/test_play"
[ -x "$bin" ] || bin="$build/test_play"
[ -x "$bin" ] || { echo "no test_play under $build (build the tests first)" >&2; exit 1; }
first=${range%-*}
last=${range#*-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
    "NIMBRAX_PLAY_LEVEL={} NIMBRAX_PLAY_SEEDS=$seeds '$bin' --gtest_filter='HumanLikePlay.*' 2>/dev/null \
     | grep '^PLAY ' > '$out/{}.txt' || true"
cat $(seq -f "$out/%g.txt" "$first" "$last") > "$out/all"
[ -z "$keep" ] || cp "$out/all" "$keep"
python3 "$(dirname "$0")/play_table.py" < "$out/all"
