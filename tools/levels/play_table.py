#!/usr/bin/env python3
"""Turns the PLAY lines of the human-like runs (stdin) into the map's table:
one row per run, one per level, then one per band of ten levels and the runs lost."""
import math
import sys

BAND = 10


def mean(values):
    return sum(values) / len(values) if values else math.nan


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
    lost = ",".join(f["lives_lost"] for f in rs)
    stars = ",".join(f["stars"] for f in rs)
    print(f"{lvl:5}  {len(won)}/{len(rs)}  {mean(won):12.1f}  {lost:>10}  {stars}")
print()
print("levels  won    mean_clear_s  lives_lost/run  longest_no_break_s  longest_above_s")
bands = {}
for lvl, rs in rows.items():
    bands.setdefault((lvl - 1) // BAND, []).extend(rs)
for band in sorted(bands):
    rs = bands[band]
    won = [float(f["clear_s"]) for f in rs if f["won"] == "1"]
    lives = mean([int(f["lives_lost"]) for f in rs])
    no_break = max(float(f["no_break_s"]) for f in rs)
    above = max(float(f["above_s"]) for f in rs)
    name = f"{band * BAND + 1}-{band * BAND + BAND}"
    print(f"{name:>6}  {len(won):2}/{len(rs):<2}  {mean(won):12.1f}  {lives:14.2f}  {no_break:18.1f}  {above:15.1f}")
lost = [f"{lvl}/{f['seed']}" for lvl in sorted(rows) for f in rows[lvl] if f["won"] != "1"]
print("lost:", " ".join(lost) if lost else "none")
