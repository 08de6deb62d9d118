#!/usr/bin/env python3
"""Play-safety checks of the level layouts in assets/levels (CI runs them).

    python3 tools/levels/check_levels.py [--table] [LEVEL ...]

For every layout, with only the solid blocks standing:
- every block lies inside the walls;
- every breakable block is met by at least 5 % of the paddle's shots, over
  launch points along the paddle line and every launch angle, with bounces
  off the walls and the solid blocks;
- no region that a ball can enter is left only through channels narrower
  than three ball widths (a pocket or a room behind a narrow gap, where the
  ball can zig-zag without breaking anything);
- no phoenix block, and on a level with a restorer no block it may rebuild,
  stands in such a region, nor is met by fewer than 10 % of the shots (a block
  that comes back must be easy to reach again, not only through a cage's mouth);
- no row of solid or ice blocks (ice takes three hits, so it stands a long
  while) spans the field leaving only gaps narrower than three ball widths
  (a near-wall the ball slips past and hides behind).
Exits non-zero with one line per fault. --table prints each level's lowest
shot share and its figures for the difficulty curve.
"""
import math
import os
import sys
import xml.etree.ElementTree as ET
from multiprocessing import Pool

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "assets", "levels")

FIELD_W = 768
PADDLE_LINE = 876          # the paddle's line below the top wall
BLOCK_W, BLOCK_H = 72, 24
BALL_R = 7
MIN_SHARE = 0.05
RETURN_SHARE = 0.10        # for blocks that come back: phoenix, and any a restorer may rebuild
WIDE = 3 * 2 * BALL_R      # a channel narrower than this traps the ball
SOLID = "BL_SD_1"
ICE = "BL_CL_ice"
PHOENIX = "BL_Phoenix"
RESTORER = 4               # Enemy_4 brings destroyed blocks back
RESTORABLE = {"BL_CL_Normal_1", "BL_CL_Normal_2", "BL_CL_Normal_3", "BL_CL_2x_1", "BL_CL_2x_2"}
KINDS = {"BL_CL_Normal_1", "BL_CL_Normal_2", "BL_CL_Normal_3", "BL_CL_2x_1", "BL_CL_2x_2", "BL_CL_ice",
         PHOENIX, "BL_Exploding", SOLID}
HITS = {"BL_CL_2x_1": 2, "BL_CL_2x_2": 2, "BL_CL_ice": 3}  # hits to break; others one
TOUGH = {"BL_CL_2x_1", "BL_CL_2x_2", "BL_CL_ice", PHOENIX}

# Shots: launch points every 12 px along the line, the paddle's angle range
# (pi (0.5 + f), |f| <= 0.4) in 33 steps, each followed until it comes back down.
LAUNCH_STEP = 12
ANGLE_STEPS = 33
MAX_BOUNCES = 40
MAX_PATH = 40000


def read_layout(path):
    root = ET.parse(path).getroot()
    blocks = [(b.tag, int(b.get("x")), int(b.get("y"))) for b in root.find("Blocks") if b.tag in KINDS]
    enemies = [(int(e.tag.split("_")[1]), int(e.get("x")), int(e.get("y"))) for e in root.find("Enemies")]
    return blocks, enemies


def grown(x, y):
    return (x - BALL_R, y - BALL_R, x + BLOCK_W + BALL_R, y + BLOCK_H + BALL_R)


def slab(px, py, dx, dy, r, t_max):
    """Entry time of the ray p + t d into rect r within (0, t_max], or None."""
    t0, t1 = 0.0, t_max
    for p, d, lo, hi in ((px, dx, r[0], r[2]), (py, dy, r[1], r[3])):
        if d == 0:
            if not lo < p < hi:
                return None
            continue
        a, b = (lo - p) / d, (hi - p) / d
        if a > b:
            a, b = b, a
        t0, t1 = max(t0, a), min(t1, b)
        if t0 >= t1:
            return None
    return t0


def trace(x, y, dx, dy, solids, breakables):
    """Indices of the breakable blocks one shot meets before it is back at the paddle line."""
    met = set()
    left, right, top = BALL_R, FIELD_W - BALL_R, BALL_R
    path = 0.0
    for _ in range(MAX_BOUNCES):
        # Next wall or line crossing.
        t_wall, axis = math.inf, None
        if dx < 0:
            t_wall, axis = (left - x) / dx, "x"
        elif dx > 0:
            t_wall, axis = (right - x) / dx, "x"
        if dy < 0 and (top - y) / dy < t_wall:
            t_wall, axis = (top - y) / dy, "y"
        end = None
        if dy > 0 and (PADDLE_LINE - y) / dy < t_wall:
            t_wall, end = (PADDLE_LINE - y) / dy, True
        t_hit, hit = t_wall, None
        for r in solids:
            t = slab(x, y, dx, dy, r, t_hit)
            if t is not None and t > 1e-9 and t < t_hit:
                t_hit, hit = t, r
        for i, r in enumerate(breakables):
            if i not in met and slab(x, y, dx, dy, r, t_hit) is not None:
                met.add(i)
        if hit is None and end:
            return met
        x, y = x + dx * t_hit, y + dy * t_hit
        path += t_hit
        if path > MAX_PATH:
            return met
        if hit is None:
            if axis == "x":
                dx = -dx
            else:
                dy = -dy
            continue
        # Bounce off the side of the solid box it crossed.
        on_side = min(abs(x - hit[0]), abs(x - hit[2])) < min(abs(y - hit[1]), abs(y - hit[3]))
        if on_side:
            dx = -dx
        else:
            dy = -dy
    return met


def shot_shares(blocks):
    solids = [grown(x, y) for k, x, y in blocks if k == SOLID]
    breakable = [(k, x, y) for k, x, y in blocks if k != SOLID]
    boxes = [grown(x, y) for _, x, y in breakable]
    counts = [0] * len(breakable)
    shots = 0
    for lx in range(BALL_R, FIELD_W - BALL_R + 1, LAUNCH_STEP):
        for step in range(ANGLE_STEPS):
            f = -0.4 + 0.8 * step / (ANGLE_STEPS - 1)
            a = -math.pi * (0.5 + f)
            # Started just above the line so the first step rises.
            for i in trace(lx, PADDLE_LINE - 0.01, math.cos(a), math.sin(a), solids, boxes):
                counts[i] += 1
            shots += 1
    return [(b, c / shots) for b, c in zip(breakable, counts)]


# Regions: a 12 px grid of the field. A ball needs 2 x 2 free cells; a ball
# that may come and go freely needs room for a box three ball widths wide.
CELL = 12
COLS, ROWS = FIELD_W // CELL, PADDLE_LINE // CELL
SMALL = 2
FAT = math.ceil(WIDE / CELL)


def flood(free, size):
    """Positions (top-left cells) of a size x size box reachable from the paddle line."""
    fits = lambda cx, cy: all(free[cy + j][cx + i] for i in range(size) for j in range(size))
    start = [(cx, ROWS - size) for cx in range(COLS - size + 1) if fits(cx, ROWS - size)]
    seen, todo = set(start), list(start)
    while todo:
        cx, cy = todo.pop()
        for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
            if 0 <= nx <= COLS - size and 0 <= ny <= ROWS - size and (nx, ny) not in seen and fits(nx, ny):
                seen.add((nx, ny))
                todo.append((nx, ny))
    return seen, fits


def covered(positions, size):
    cells = set()
    for cx, cy in positions:
        cells.update((cx + i, cy + j) for i in range(size) for j in range(size))
    return cells


def components(cells):
    left, out = set(cells), []
    while left:
        seed = left.pop()
        comp, todo = {seed}, [seed]
        while todo:
            cx, cy = todo.pop()
            for n in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                if n in left:
                    left.remove(n)
                    comp.add(n)
                    todo.append(n)
        out.append(comp)
    return out


def trap_regions(blocks):
    """Cell sets a ball reaches only through channels narrower than WIDE."""
    free = [[True] * COLS for _ in range(ROWS)]
    for k, x, y in blocks:
        if k != SOLID:
            continue
        for cy in range(max(0, y // CELL), min(ROWS, -(-(y + BLOCK_H) // CELL))):
            for cx in range(max(0, x // CELL), min(COLS, -(-(x + BLOCK_W) // CELL))):
                free[cy][cx] = False
    small, _ = flood(free, SMALL)
    fat, fat_fits = flood(free, FAT)
    open_cells = covered(fat, FAT)
    narrow = covered(small, SMALL) - open_cells
    traps = []
    for comp in components(narrow):
        xs = [c[0] for c in comp]
        ys = [c[1] for c in comp]
        longest = (max(max(xs) - min(xs), max(ys) - min(ys)) + 1) * CELL
        room = any(fat_fits(cx, cy) for cx, cy in comp if cx <= COLS - FAT and cy <= ROWS - FAT)
        # The ball in a room behind a gap, or far along a corridor, is out of play.
        if room or longest > 4 * BLOCK_H:
            traps.append(comp)
    return traps


def cells_of(x, y):
    return {(cx, cy) for cy in range(max(0, y // CELL), min(ROWS, -(-(y + BLOCK_H) // CELL)))
            for cx in range(max(0, x // CELL), min(COLS, -(-(x + BLOCK_W) // CELL)))}


def walled_rows(blocks):
    """(y, widest gap) of each row of solid and ice blocks whose gaps, walls
    included, are all narrower than WIDE: the ball gets past it only by a slit."""
    out = []
    for y in sorted({y for k, _, y in blocks if k in (SOLID, ICE)}):
        spans = sorted((x, x + BLOCK_W) for k, x, by in blocks if k in (SOLID, ICE) and by == y)
        gaps, edge = [], 0
        for lo, hi in spans:
            gaps.append(lo - edge)
            edge = max(edge, hi)
        gaps.append(FIELD_W - edge)
        if max(gaps) < WIDE:
            out.append((y, max(gaps)))
    return out


def comes_back(kind, restorer):
    return kind == PHOENIX or (restorer and kind in RESTORABLE)


def check(level, blocks, enemies):
    """Faults of one layout, as text lines."""
    errs = []
    for k, x, y in blocks:
        if x < 0 or x + BLOCK_W > FIELD_W or y < 0:
            errs.append(f"{k} at ({x}, {y}) reaches outside the walls")
    for y, gap in walled_rows(blocks):
        errs.append(f"the solid and ice row at y {y} spans the field with gaps of {gap} px at most")
    traps = trap_regions(blocks)
    restorer = any(kind == RESTORER for kind, _, _ in enemies)
    for comp in traps:
        xs = [c[0] * CELL for c in comp]
        ys = [c[1] * CELL for c in comp]
        errs.append(f"region x {min(xs)}..{max(xs) + CELL}, y {min(ys)}..{max(ys) + CELL} is entered and left "
                    f"only through channels narrower than {WIDE} px")
        for k, x, y in blocks:
            if comes_back(k, restorer) and cells_of(x, y) & comp:
                errs.append(f"{k} at ({x}, {y}) comes back inside that region")
    shares = shot_shares(blocks)
    for (k, x, y), share in shares:
        if share < MIN_SHARE:
            errs.append(f"{k} at ({x}, {y}) is met by only {share:.1%} of the paddle's shots")
        elif share < RETURN_SHARE and comes_back(k, restorer):
            errs.append(f"{k} at ({x}, {y}) comes back but is met by only {share:.1%} of the paddle's shots")
    return errs, shares


def figures(blocks, shares):
    breakable = [b for b in blocks if b[0] != SOLID]
    hits = sum(HITS.get(k, 1) for k, _, _ in breakable)
    tough = sum(1 for k, _, _ in breakable if k in TOUGH) / max(1, len(breakable))
    low = min((s for _, s in shares), default=1.0)
    return len(breakable), hits, tough, low


def run_one(level):
    blocks, enemies = read_layout(os.path.join(LEVELS, f"Lvl{level}.xml"))
    errs, shares = check(level, blocks, enemies)
    return level, errs, figures(blocks, shares)


def main(argv):
    table = "--table" in argv
    levels = [int(a) for a in argv if not a.startswith("--")] or list(range(1, 71))
    with Pool(min(4, os.cpu_count() or 1)) as pool:
        results = pool.map(run_one, levels)
    failed = False
    if table:
        print("level  breakable  hits  tough  lowest_share")
    for level, errs, (n, hits, tough, low) in results:
        for e in errs:
            print(f"level {level}: {e}")
        failed |= bool(errs)
        if table:
            print(f"{level:5}  {n:9}  {hits:4}  {tough:5.0%}  {low:12.1%}")
    if not failed:
        print(f"{len(levels)} layouts pass the play-safety checks")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
