#!/usr/bin/env python3
"""Turns the PLAY lines of the human-like runs (stdin) into the map's table."""
import math
import sys

rows = {}
for line in sys.stdin:
    f = dict(kv.split("=") for kv in line.split()[1:])
    rows.setdefault(int(f["level"]), []).append(f)
print("level  seed  won  clear_s  lives_lost  stars  no_break_s  above_s")
for lvl in sorted(rows):
    for f in rows[lvl]:
        print(f"{lvl:5}  {f['seed']:>4}  {f['won']:>3}  {float(f['clear_s']):7.1f}  {f['lives_lost']:>10}"
              f"  {f['stars']:>5}  {float(f['no_break_s']):10.1f}  {float(f['above_s']):7.1f}")
print()
print("level  wins  mean_clear_s  lives_lost  stars")
for lvl in sorted(rows):
    rs = rows[lvl]
    won = [float(f["clear_s"]) for f in rs if f["won"] == "1"]
    mean = sum(won) / len(won) if won else math.nan
    lost = ",".join(f["lives_lost"] for f in rs)
    stars = ",".join(f["stars"] for f in rs)
    print(f"{lvl:5}  {len(won)}/{len(rs)}  {mean:12.1f}  {lost:>10}  {stars}")
