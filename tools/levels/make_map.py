#!/usr/bin/env python3
"""Writes assets/app/xml/map.xml: the 70 level slots and the 12 decorations of the level map.

The slots follow a winding path that sweeps across the map and turns in half
circles while it climbs from level 1 (y 2640, near the bottom) to level 70
(y 669); they are spread evenly along it. Each decoration goes where it has room, clear of every slot
and away from the other decorations. Run: python3 tools/levels/make_map.py
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "app", "xml", "map.xml")

MAP_W, MAP_H = 768, 2551 + 512   # six 768 x 512 strips overlapping by one pixel
SLOT = 72
LEVELS = 70
FIRST_Y, LAST_Y = 2640, 669
MIN_GAP = 84                     # between slot centres
JITTER = 5                       # decorations wander this far from their place
CLEARANCE = 14                   # space kept between a decoration and a slot

# Bottom to top. The ship sits near level 1, where the map opens.
DECORATIONS = [
    ("anims/ship/", 0.8), ("anims/aliens/green/alien1", 0.7), ("anims/aliens/purple", 0.9),
    ("anims/aliens/red", 0.75), ("anims/aliens/green/alien1", 1.0), ("anims/aliens/purple", 0.65),
    ("anims/aliens/green/alien1", 0.85), ("anims/aliens/red", 1.1), ("anims/aliens/purple", 0.8),
    ("anims/aliens/green/alien1", 0.6), ("anims/aliens/red", 0.9), ("anims/aliens/green/alien1", 0.95),
]
SIZE = {"anims/ship/": (160, 110)}
ALIEN_SIZE = (110, 110)


def path(arcs=8, left=30, right=666):
    """Dense points of the slot path: straight runs across the map joined by half circles.

    It starts mid-map heading right, turns `arcs` times and ends mid-map; every
    turn climbs one arc diameter, so the runs stay evenly apart for the decorations.
    """
    radius = (FIRST_Y - LAST_Y) / arcs / 2
    mid = (left + right) / 2
    points = []

    def run(x_from, x_to, y):
        steps = int(abs(x_to - x_from))
        points.extend((x_from + (x_to - x_from) * i / steps, y) for i in range(steps))

    def turn(cx, cy, side):
        steps = int(math.pi * radius)
        for i in range(steps):
            a = math.pi * i / steps
            points.append((cx + side * radius * math.sin(a), cy + radius * math.cos(a)))

    y, heading = float(FIRST_Y), 1
    run(mid, right - radius, y)
    for k in range(arcs):
        edge = right - radius if heading > 0 else left + radius
        turn(edge, y - radius, heading)
        y -= 2 * radius
        heading = -heading
        if k < arcs - 1:
            run(edge, left + radius if heading < 0 else right - radius, y)
        else:
            run(edge, mid, y)
    points.append((mid, float(LAST_Y)))
    return points


def slots():
    dense = path()
    lengths = [0.0]
    for (ax, ay), (bx, by) in zip(dense, dense[1:]):
        lengths.append(lengths[-1] + math.hypot(bx - ax, by - ay))
    out, j = [], 0
    for n in range(LEVELS):
        goal = lengths[-1] * n / (LEVELS - 1)
        while j < len(lengths) - 1 and lengths[j] < goal:
            j += 1
        x, y = dense[j]
        out.append((round(x), round(y)))
    out[0] = (out[0][0], FIRST_Y)
    out[-1] = (out[-1][0], LAST_Y)
    return out


def box_gap(a, b):
    """Distance between two rectangles (0 when they touch or overlap)."""
    dx = max(a[0] - b[2], b[0] - a[2], 0)
    dy = max(a[1] - b[3], b[1] - a[3], 0)
    return math.hypot(dx, dy)


def decoration_box(kind, scale, x, y):
    w, h = SIZE.get(kind, ALIEN_SIZE)
    return (x - JITTER, y - JITTER, x + w * scale + JITTER, y + h * scale + JITTER)


def decorations(slot_list):
    """Greedy: each decoration takes the spot with the most room from the slots (up to a
    comfortable margin) and then the farthest from the decorations already placed."""
    slot_boxes = [(x, y, x + SLOT, y + SLOT) for x, y in slot_list]
    placed, boxes = [], []
    for i, (kind, scale) in enumerate(DECORATIONS):
        w, h = SIZE.get(kind, ALIEN_SIZE)
        top = FIRST_Y - 150 if i == 0 else LAST_Y - 20
        best = None
        for y in range(top, FIRST_Y + 120, 6):
            for x in range(10, int(MAP_W - 10 - w * scale), 6):
                box = decoration_box(kind, scale, x, y)
                room = min(box_gap(box, s) for s in slot_boxes)
                if room < CLEARANCE:
                    continue
                apart = min((box_gap(box, b) for b in boxes), default=1000)
                score = min(room, 40) * 10 + min(apart, 500)
                if best is None or score > best[0]:
                    best = (score, x, y)
        if best is None:
            sys.exit(f"no room for {kind}")
        _, x, y = best
        placed.append((kind, scale, x, y))
        boxes.append(decoration_box(kind, scale, x, y))
    return placed


def check(slot_list):
    for i, (ax, ay) in enumerate(slot_list):
        if not 20 <= ax <= 676:
            sys.exit(f"slot {i + 1} at x {ax} leaves the map")
        for j in range(i):
            bx, by = slot_list[j]
            if math.hypot(ax - bx, ay - by) < MIN_GAP:
                sys.exit(f"slots {j + 1} and {i + 1} are too close")


def main():
    slot_list = slots()
    check(slot_list)
    items = decorations(slot_list)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<data>", "  <levels>"]
    lines += [f'    <level id="{n}" x="{x}" y="{y}"/>' for n, (x, y) in enumerate(slot_list, 1)]
    lines += ["  </levels>", "  <items>"]
    lines += [f'    <item type="{k}" x="{x}" y="{y}" scale="{s:g}"/>' for k, s, x, y in items]
    lines += ["  </items>", "</data>"]
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    gaps = [math.hypot(a[0] - b[0], a[1] - b[1]) for a, b in zip(slot_list, slot_list[1:])]
    print(f"slots: step {min(gaps):.0f}..{max(gaps):.0f} px")
    for k, s, x, y in items:
        print(f"  {k:<28} {s:<5g} at ({x}, {y})")


if __name__ == "__main__":
    main()
