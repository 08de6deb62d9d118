#!/usr/bin/env bash
# Plays levels with the human-like bot through the real program (the test
# binary's whole-program fixture and the headless driver) and prints one row
# per level and seed, then a per-level summary.
#   tools/levels/playall.sh [BUILD_DIR] [FIRST-LAST] [SEEDS] [JOBS]
#   e.g. tools/levels/playall.sh build-test 1-70 1,2,3 4
set -euo pipefail
build=${1:-build-test}
range=${2:-1-70}
seeds=${3:-1,2,3}
jobs=${4:-4}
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
cat $(seq -f "$out/%g.txt" "$first" "$last") | python3 -c '
import sys
rows = {}
for line in sys.stdin:
    f = dict(kv.split("=") for kv in line.split()[1:])
    rows.setdefault(int(f["level"]), []).append(f)
print("level  seed  won  clear_s  lives_lost  stars  no_break_s  above_s")
for lvl in sorted(rows):
    for f in rows[lvl]:
        print(f"{lvl:5}  {f[\"seed\"]:>4}  {f[\"won\"]:>3}  {float(f[\"clear_s\"]):7.1f}  {f[\"lives_lost\"]:>10}"
              f"  {f[\"stars\"]:>5}  {float(f[\"no_break_s\"]):10.1f}  {float(f[\"above_s\"]):7.1f}")
print()
print("level  wins  mean_clear_s  lives_lost  stars")
for lvl in sorted(rows):
    rs = rows[lvl]
    wins = sum(int(f["won"]) for f in rs)
    won = [float(f["clear_s"]) for f in rs if f["won"] == "1"]
    mean = sum(won) / len(won) if won else float("nan")
    lost = ",".join(f["lives_lost"] for f in rs)
    stars = ",".join(f["stars"] for f in rs)
    print(f"{lvl:5}  {wins}/{len(rs)}  {mean:12.1f}  {lost:>10}  {stars}")
'
