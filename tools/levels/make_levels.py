#!/usr/bin/env python3
"""Writes assets/levels/Lvl<N>.xml and LvlStg<N>.xml from the designs in designs.py.

The written files are the source of truth (they are committed); this script is
only a convenient way to draw them. Run from anywhere:
    python3 tools/levels/make_levels.py
It refuses to write anything when a design breaks one of the layout rules.
"""
import os
import sys
from multiprocessing import Pool

import check_levels
import designs

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "levels")

BLOCK_W, BLOCK_H = 72, 24
FIELD_W = 768
ENEMY_DEPTH = 584          # two thirds of the height from the top wall to the paddle line
BLOCK_FLOOR = 456          # blocks end above this: the lower field is the ball's
BOSS_CLEAR = (53, 103, 190, 290)  # hit box of the boss the game adds at (100, 200) on 60..70

KINDS = {
    "1": "BL_CL_Normal_1", "2": "BL_CL_Normal_2", "3": "BL_CL_Normal_3",
    "d": "BL_CL_2x_1", "D": "BL_CL_2x_2", "i": "BL_CL_ice", "p": "BL_Phoenix",
    "x": "BL_Exploding", "#": "BL_SD_1",
}
SOLID = "BL_SD_1"
ICE = "BL_CL_ice"

# Base box of each enemy kind (gunners and boss: the box their patrol keeps in the field).
ENEMY_BOX = {1: (43, 58), 2: (47, 58), 3: (128, 38), 4: (45, 60), 5: (59, 57), 6: (56, 49),
             7: (100, 150), 8: (100, 150), 9: (130, 180)}

def enemy_zone(kind):
    """Largest x, smallest and largest y at which the kind starts inside its field."""
    if kind in (7, 8):        # position about the body centre; the patrol keeps x + 100 in the field
        return FIELD_W - 100, 80, ENEMY_DEPTH - 80
    if kind == 9:             # the boss flies with a 130 x 180 box above the depth line
        return FIELD_W - 130, 97, ENEMY_DEPTH - 180
    w, h = ENEMY_BOX[kind]
    return FIELD_W - w, 0, ENEMY_DEPTH - h


def patrol_band(kind, y):
    """The rows a sideways patroller sweeps (it crosses the whole width); None for free flyers."""
    if kind in (7, 8):
        return y - 77, y + 80
    if kind in (3, 5, 6):
        return y, y + ENEMY_BOX[kind][1]
    return None


FIRST_LEVEL = {
    "BL_CL_Normal_1": 1, "BL_CL_Normal_2": 1, "BL_CL_Normal_3": 1, "BL_Exploding": 1,
    "BL_CL_2x_1": 3, "Enemy_5": 3, "BL_CL_ice": 4, "Enemy_2": 5, "Enemy_1": 6,
    "BL_CL_2x_2": 7, "BL_Phoenix": 10, "Enemy_7": 12, "Enemy_3": 13, "BL_SD_1": 17,
    "Enemy_4": 17, "Enemy_8": 29, "Enemy_6": 32,
}


def blocks_of(design):
    """Grid rows to (kind, x, y). A row may start with '>' to shift it half a block right."""
    rows = design["rows"]
    width = max(len(r.lstrip(">")) for r in rows)
    x0 = design.get("x0")
    if x0 is None:
        x0 = (FIELD_W - width * BLOCK_W) // 2 // 12 * 12  # centred, on the half grid at worst
    y0 = design.get("y0", 72)
    out = []
    for r, row in enumerate(rows):
        shift = 36 if row.startswith(">") else 0
        for c, ch in enumerate(row.lstrip(">")):
            if ch == ".":
                continue
            if ch not in KINDS:
                raise ValueError(f"unknown cell {ch!r}")
            out.append((KINDS[ch], x0 + shift + c * BLOCK_W, y0 + r * BLOCK_H))
    return out


def enemies_of(design):
    out = []
    for entry in design.get("enemies", []):
        kind, pos = entry.split("@")
        x, y = (int(v) for v in pos.split(","))
        out.append((int(kind), x, y))
    return out


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def sealed_blocks(blocks):
    """Breakable blocks no ball can reach from the paddle through the gaps between solid blocks."""
    cell = 12
    cols, rows = FIELD_W // cell, 720 // cell
    wall = [[False] * cols for _ in range(rows)]
    for kind, x, y in blocks:
        if kind != SOLID:
            continue
        for cy in range(max(0, y // cell), min(rows, (y + BLOCK_H) // cell)):
            for cx in range(max(0, x // cell), min(cols, (x + BLOCK_W) // cell)):
                wall[cy][cx] = True
    # A ball (14 px) needs two free cells each way.
    fits = lambda cx, cy: all(not wall[cy + j][cx + i] for i in (0, 1) for j in (0, 1))
    seen = set()
    todo = [(cx, rows - 2) for cx in range(cols - 1) if fits(cx, rows - 2)]
    seen.update(todo)
    while todo:
        cx, cy = todo.pop()
        for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
            if 0 <= nx < cols - 1 and 0 <= ny < rows - 1 and (nx, ny) not in seen and fits(nx, ny):
                seen.add((nx, ny))
                todo.append((nx, ny))
    touched = set()
    for cx, cy in seen:
        touched.update(((cx, cy), (cx + 1, cy), (cx, cy + 1), (cx + 1, cy + 1)))
    sealed = []
    for kind, x, y in blocks:
        if kind == SOLID:
            continue
        cells = {(cx, cy) for cy in range(max(0, y // cell), min(rows, (y + BLOCK_H) // cell))
                 for cx in range(max(0, x // cell), min(cols, (x + BLOCK_W) // cell))}
        if not cells & touched:
            sealed.append((kind, x, y))
    return sealed


def problems(level, blocks, enemies):
    errs = []
    breakable = [b for b in blocks if b[0] != SOLID]
    if len(breakable) < 41:
        errs.append(f"only {len(breakable)} breakable blocks")
    if len([b for b in breakable if b[0] != ICE]) < 11:
        errs.append("fewer than 11 breakable blocks that are not ice")
    rects = []
    for kind, x, y in blocks:
        if not (0 <= x <= FIELD_W - BLOCK_W and 0 <= y and y + BLOCK_H <= BLOCK_FLOOR) or x % 12 or y % 12:
            errs.append(f"{kind} at ({x}, {y}) off the grid or the block area")
        rect = (x, y, x + BLOCK_W, y + BLOCK_H)
        if any(overlaps(rect, r) for r in rects):
            errs.append(f"{kind} at ({x}, {y}) overlaps another block")
        rects.append(rect)
        if level >= 60 and overlaps(rect, BOSS_CLEAR):
            errs.append(f"{kind} at ({x}, {y}) stands where the boss appears")
    for kind, x, y in sealed_blocks(blocks):
        errs.append(f"{kind} at ({x}, {y}) is sealed in by solid blocks")
    errs += check_levels.check(level, blocks, enemies)[0]
    for kind, x, y in enemies:
        x_max, y_min, y_max = enemy_zone(kind)
        if not (0 <= x <= x_max and y_min <= y <= y_max):
            errs.append(f"Enemy_{kind} at ({x}, {y}) outside its zone")
        band = patrol_band(kind, y)
        if band and any(band[0] < by + BLOCK_H and by < band[1] for _, _, by in blocks):
            errs.append(f"Enemy_{kind} at ({x}, {y}) patrols through the blocks")
        if kind == 9 and not 60 <= level <= 70:
            errs.append("Enemy_9 outside levels 60 to 70")
    if level <= 2 and enemies:
        errs.append("enemies on levels 1 and 2")
    return errs


def layout_xml(blocks, enemies):
    lines = ['<level width="768" height="720">', "  <Blocks>"]
    for i, (kind, x, y) in enumerate(blocks, 1):
        lines.append(f'    <{kind} id="{i}" x="{x}" y="{y}"/>')
    lines += ["  </Blocks>", "  <Enemies>"]
    for i, (kind, x, y) in enumerate(enemies, 1):
        lines.append(f'    <Enemy_{kind} id="{i}" x="{x}" y="{y}"/>')
    lines += ["  </Enemies>", "</level>"]
    return "\n".join(lines) + "\n"


# The six settings contents: (startBallSpd, maxBallSpd, phoenixTime, random ids, timed times, points amt).
SETTINGS = {
    "A": ("0.35", "1", "60", list(range(9)), (100, 200, 300), 10),
    "B": ("0.35", "1", "12.5", list(range(9)) + [10, 11], (5, 10, 15), 10),
    "C": ("0.35", "1", "60", list(range(9)) + [10, 11], (5, 10, 15), 10),
    "D": ("0.3", "0.7", "12.5", list(range(9)) + [10, 11], (5, 10, 15), 10),
    "E": ("0.3", "0.8", "12.5", list(range(9)) + [10, 11], (5, 10, 15), 10),
    "F": ("0.3", "0.8", "12.5", list(range(9)) + [10, 11], (5, 10, 15), 5),
}


def settings_of(level):
    if level == 1:
        return "A"
    if level <= 4:
        return "B"
    if level == 5:
        return "C"
    if level <= 8:
        return "D"
    return "E" if level <= 52 else "F"


def settings_xml(content):
    start, top, phoenix, randoms, times, points = SETTINGS[content]
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<lvlConfig>",
             f"  <settings><startBallSpd>{start}</startBallSpd><maxBallSpd>{top}</maxBallSpd>"
             f"<phoenixTime>{phoenix}</phoenixTime></settings>",
             "  <randomPowerUps>"]
    lines += [f'    <powerup id="{i}" amt="1"/>' for i in randoms]
    lines += ["  </randomPowerUps>", "  <setPowerUps>"]
    lines += [f'    <powerup id="{i}" block="{b}"/>' for i, b in ((1, 1), (2, 3), (3, 5))]
    lines += ["  </setPowerUps>", "  <timedPowerUps>"]
    lines += [f'    <powerup id="{i}" time="{t}"/>' for i, t in zip((1, 2, 3), times)]
    lines += ["  </timedPowerUps>", "  <pointsBonuses>"]
    lines += [f'    <pointsBonus id="{i}" amt="{points}"/>' for i in range(3)]
    lines += ["  </pointsBonuses>", "</lvlConfig>"]
    return "\n".join(lines) + "\n"


def effort(blocks, enemies):
    """A rough difficulty figure, printed so the curve can be eyeballed."""
    weight = {"BL_CL_2x_1": 2, "BL_CL_2x_2": 2, "BL_CL_ice": 1.5, "BL_Phoenix": 2, SOLID: 0.4}
    return sum(weight.get(k, 1) for k, _, _ in blocks) + sum(6 if k >= 7 else 3 for k, _, _ in enemies)


def main():
    levels = designs.LEVELS
    if len(levels) != 70:
        sys.exit(f"{len(levels)} designs, expected 70")
    failed = False
    first_seen = {}
    built = []
    drawn = [(n, blocks_of(d), enemies_of(d)) for n, d in enumerate(levels, 1)]
    with Pool(min(4, os.cpu_count() or 1)) as pool:
        all_errs = pool.starmap(problems, drawn)
    for (n, blocks, enemies), design, errs in zip(drawn, levels, all_errs):
        for name in {k for k, _, _ in blocks} | {f"Enemy_{k}" for k, _, _ in enemies}:
            first_seen.setdefault(name, n)
        for e in errs:
            print(f"level {n} ({design['name']}): {e}")
        failed |= bool(errs)
        built.append((design, blocks, enemies))
    for name, level in FIRST_LEVEL.items():
        if first_seen.get(name) != level:
            print(f"{name} first used on level {first_seen.get(name)}, expected {level}")
            failed = True
    if failed:
        sys.exit(1)
    os.makedirs(OUT, exist_ok=True)
    for n, (design, blocks, enemies) in enumerate(built, 1):
        with open(os.path.join(OUT, f"Lvl{n}.xml"), "w", newline="\n") as f:
            f.write(layout_xml(blocks, enemies))
        with open(os.path.join(OUT, f"LvlStg{n}.xml"), "w", newline="\n") as f:
            f.write(settings_xml(settings_of(n)))
        breakable = sum(1 for k, _, _ in blocks if k != SOLID)
        print(f"{n:2} {design['name']:<24} {breakable:3} breakable  effort {effort(blocks, enemies):5.1f}")


if __name__ == "__main__":
    main()
