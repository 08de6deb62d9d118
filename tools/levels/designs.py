"""The 70 level designs.

Cells: 1 2 3 normal, d / D double (two looks), i ice, p phoenix, x exploding,
# solid, . empty. Each cell is a 72 x 24 block; rows start at y0 (default 72)
and the grid is centred unless x0 is given. A row starting with '>' is shifted
half a block right. Enemies: "kind@x,y" (top-left of the base box; gunners and
the boss: about the body centre).

Levels 60 to 70 keep the upper left (where the game adds the boss) free, so
their shapes stand right of x 240 or below y 312.
"""

# 3 x 5 letters, drawn two rows per pixel so they read upright.
FONT = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "C": ["###", "#..", "#..", "#..", "###"],
    "E": ["###", "#..", "##.", "#..", "###"], "G": ["###", "#..", "#.#", "#.#", "###"],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"], "I": ["###", ".#.", ".#.", ".#.", "###"],
    "M": ["#.#", "###", "###", "#.#", "#.#"], "N": ["##.", "#.#", "#.#", "#.#", "#.#"],
    "O": ["###", "#.#", "#.#", "#.#", "###"], "P": ["###", "#.#", "###", "#..", "#.."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Z": ["###", "..#", ".#.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "W": ["#.#", "#.#", "###", "###", "#.#"], "!": ["#", "#", "#", ".", "#"],
}


def word(text, kinds, tall=2):
    """Letters side by side with one empty column between; kinds[i] paints letter i."""
    rows = []
    for line in range(5):
        parts = [FONT[ch][line].replace("#", kinds[i % len(kinds)]) for i, ch in enumerate(text)]
        rows += [".".join(parts)] * tall
    return rows


def paint(rows, mapping):
    """The same shape in other kinds: mapping is old cell -> new cell."""
    return ["".join(mapping.get(c, c) for c in row) for row in rows]


def under(rows, extra):
    return list(rows) + list(extra)


PYRAMID = [
    "....xx....",
    "...1111...",
    "..222222..",
    ".33333333.",
    "1111111111",
    "2x222222x2",
    "3333333333",
]
SMILEY = [
    "..333333..",
    ".31111113.",
    "31.x..x.13",
    "31......13",
    "3121..1213",
    "31.2222.13",
    ".31111113.",
    "..333333..",
]
CASTLE = [
    "d.d.dd.d.d",
    "dddddddddd",
    "1222222221",
    "12x1111x21",
    "1221..1221",
    "1111..1111",
]
SNOWFLAKE = [
    "....ii....",
    ".1..ii..1.",
    "..21ii12..",
    "...1111...",
    "2222ii2222",
    "...1111...",
    "..21ii12..",
    ".1..ii..1.",
    "....ii....",
]
CHECKER = [
    "1.2.1.2.1.",
    ".2.1.2.1.2",
    "3.x.3.x.3.",
    ".1.3.1.3.1",
    "2.1.2.1.2.",
    ".3.2.3.2.3",
    "1.x.1.x.1.",
    ".2.1.2.1.2",
    "3.3.3.3.3.",
]
INVADER = [
    "..3....3..",
    "...3..3...",
    "..333333..",
    ".33x33x33.",
    "3333333333",
    "3.333333.3",
    "3.2....2.3",
    "..22..22..",
]
HEART = [
    ".DDD..DDD.",
    "DD11DD11DD",
    "D11111111D",
    "D11x11x11D",
    ".D111111D.",
    "..D1111D..",
    "...D11D...",
    "....DD....",
]
FROZEN_HEART = [
    ".ddd..ddd.",
    "ddi3ddi3dd",
    "d3i3ii3i3d",
    "di3xiix3id",
    ".d3i33i3d.",
    "..di33id..",
    "...d33d...",
    "....dd....",
]
ARROWS = [
    "....11....",
    "...1221...",
    "..122221..",
    ".12d..d21.",
    "12d....d21",
    "2d......d2",
    "....33....",
    "...3xx3...",
    "..3dxxd3..",
    ".3d....d3.",
    "3d......d3",
]
PHOENIX_BIRD = [
    "2........2",
    "22......22",
    "332.pp.233",
    ".332pp233.",
    "..332x33..",
    "...3pp3...",
    "....xx....",
    "...3..3...",
    "..3....3..",
]
WAVES = [
    "11......11",
    "..22..22..",
    "....33....",
    "11......11",
    "..22..22..",
    "....33....",
    "dd..xx..dd",
    "..11..11..",
    "....22....",
    "33......33",
    "1111111111",
]
DIAMOND = [
    "....22....",
    "...2112...",
    "..211112..",
    ".21133112.",
    "21133x3112",
    ".21133112.",
    "..211112..",
    "...2112...",
    "....22....",
]
HOURGLASS = [
    "dddddddddd",
    ".d111111d.",
    "..d1111d..",
    "...d11d...",
    "....xx....",
    "...d22d...",
    "..d2222d..",
    ".d222222d.",
    "dddddddddd",
]
STAIRS = [
    "11........",
    "1122......",
    "112233....",
    "11223311..",
    "1122331122",
    "..22331122",
    "....331122",
    "......1122",
    "........22",
]
BRICKS = [
    "1212121212",
    ">212121212",
    "2121xx2121",
    ">121212121",
    "3333333333",
    ">33333333",
    "dddddddddd",
]
CAGE = [
    "##########",
    "#11111111#",
    "#12222221#",
    "#12x33x21#",
    "#12222221#",
    "#11111111#",
    "###....###",
]
RINGS = [
    "dddddddddd",
    "d........d",
    "3.222222.3",
    "3.2....2.3",
    "3.2.xx.2.3",
    "3.2....2.3",
    "3.222222.3",
    "d........d",
    "dddd..dddd",
]
INVADER2 = [
    "...1111...",
    ".11111111.",
    "dddddddddd",
    "11x1111x11",
    "1111111111",
    "..11..11..",
    ".11.11.11.",
    "1........1",
]
CROSS = [
    "...dddd...",
    "...d22d...",
    "...d22d...",
    "dddd22dddd",
    "d22222222d",
    "dddd22dddd",
    "...d22d...",
    "...d22d...",
    "...dddd...",
]
ZIGZAG = [
    ".2...2...2",
    "1...1...1.",
    "dd.ddd.ddd",
    ".333.333.3",
    "..x...x...",
    "3...3...3.",
    "22.222.222",
    ".111.111.1",
]
TOWERS = [
    "22..22..22",
    "dd..dd..dd",
    "11..11..11",
    "dd..dd..dd",
    "33..33..33",
    "dd..dd..dd",
    "xx..xx..xx",
    "11..11..11",
]
X_SHAPE = [
    "d........d",
    ".d......d.",
    "..d....d..",
    "...d11d...",
    "....xx....",
    "...d22d...",
    "..d....d..",
    ".d......d.",
    "d........d",
]
SKULL = [
    "..dddddd..",
    ".33333333.",
    "dddddddddd",
    "33..33..33",
    "33..33..33",
    "3333xx3333",
    ".33333333.",
    "..3.33.3..",
    "..3.33.3..",
]
TREE = [
    "....22....",
    "...2222...",
    "..222x22..",
    "...2222...",
    "..222222..",
    ".22x2222x.",
    "..222222..",
    ".22222222.",
    "dddddddddd",
    "....dd....",
    "....dd....",
]
SHIELD = [
    "dddddddddd",
    "d11111111d",
    "d12222221d",
    "d12x33x21d",
    "d12233221d",
    ".d122221d.",
    "..d1221d..",
    "...d11d...",
    "....dd....",
]
SPIRAL = [
    "dddddddddd",
    "2........3",
    "2.111111.3",
    "2.2....1.3",
    "2.2.xx.1.3",
    "2.2....1.3",
    "2.222222.3",
    "2.........",
    "2222222222",
]
CHEVRONS = [
    "11......11",
    ".22....22.",
    "..33..33..",
    "...xxxx...",
    "11......11",
    ".22....22.",
    "..33..33..",
    "...dddd...",
    "11......11",
    ".22....22.",
    "..33..33..",
    "...1111...",
]


def cup_rows(inner, floor="##....##"):
    """A solid cup round `inner` (6 columns): walls a column in from the side
    walls, a floor with a wide gap and an open top, so a ball comes and goes."""
    rows = [".#" + r + "#." for r in inner]
    rows.append("." + floor + ".")
    return rows


def boss(rows, y0=72, **kw):
    """Levels 60 to 70: the game adds a boss at the upper left, so from y 96 to
    288 the first three columns stay empty (the build checks it)."""
    return dict(rows=rows, y0=y0, x0=24, **kw)


# Shapes met once each from level 31 on (no recoloured copies).
COMB = [
    "dddddddddd",
    "d1.1dd1.1d",
    "d1.1dd1.1d",
    "d2x2dd2x2d",
    "d2.2dd2.2d",
    "d3.3..3.3d",
    "..........",
    "3333333333",
]
LATTICE = [
    "D.D.D.D.D.",
    ".1.1.1.1.1",
    "2.2.x.2.2.",
    ".d.d.d.d.d",
    "3.3.3.3.3.",
    ".2.x.2.2.2",
    "1.1.1.1.1.",
    ".D.D.D.D.D",
    "i.i.i.i.i.",
]
BUTTERFLY = [
    "dd......dd",
    "d1d....d1d",
    "d12d..d21d",
    "d123dd321d",
    "d12x33x21d",
    "d123dd321d",
    "d12d..d21d",
    "d1d....d1d",
    "dd......dd",
]
MOUNTAINS = [
    "....i.....",
    "...iDi..i.",
    "..1DDD1iDi",
    ".12DxD21D2",
    "1223332212",
    "d22x33x22d",
    "dddddddddd",
]
CIRCUIT = [
    "d33333333d",
    "d........d",
    "d.2x22x2.d",
    "d.2....2.d",
    "d.2.DD.2.d",
    "d.2....2.d",
    "d.222222.d",
    "d........d",
    "dddd..dddd",
]
BEETLE = [
    "..d....d..",
    "...d..d...",
    "..DDDDDD..",
    ".D1i11i1D.",
    "D11x11x11D",
    "D11111111D",
    "D2222222D.",
    ".D2D..D2D.",
    "..D....D..",
]
SPIRES = [
    ".d..dd..d.",
    ".d..dd..d.",
    "dDd.DD.dDd",
    "dDd.DD.dDd",
    "iDi.xx.iDi",
    "3D3.DD.3D3",
    "3d3dDDd3d3",
    "3333333333",
]
WAVE_ICE = [
    "ii......ii",
    "DDi....iDD",
    "..DDiiDD..",
    "....DD....",
    "1......1..",
    "d11..11d11",
    "x.dd11dd.x",
    "....dd....",
    "2222222222",
]
MASK = [
    ".DDDDDDDD.",
    "33111111DD",
    "31..11..13",
    "31.x11x.13",
    "D11111111D",
    "D11.11.11D",
    ".31....13.",
    "..333333..",
    "...iiii...",
]
SHIP = [
    "....DD....",
    "...D11D...",
    "..D1221D..",
    "..D1x21D..",
    ".DD1221DD.",
    "D1D1111D1D",
    "DDDDDDDDDD",
    "d.ii..ii.d",
    "d..xddx..d",
]
PILLARS = [
    "DD.DD.DD.D",
    "11.ii.11.1",
    "DD.DD.DD.D",
    "22.xx.22.2",
    "DD.DD.DD.D",
    "33.ii.33.3",
    "DD.DD.DD.D",
    "dddddddddd",
    "1111111111",
]
CROWN = [
    "d..d..d..d",
    "dd.dd.dd.d",
    "DDDDDDDDDD",
    "D1i1DD1i1D",
    "D1x1DD1x1D",
    "1111111111",
    "2222222222",
    ".33333333.",
    "..222222..",
]
ROSE = [
    "...DDDD...",
    "..D1ii1D..",
    ".D1i22i1D.",
    "D1i2xx2i1D",
    "D1i2xx2i1D",
    ".D1i22i1D.",
    "..D1ii1D..",
    "...DDDD...",
    "....22....",
    "...3333...",
]


LEVELS = [
    # 1 to 10: the basic kinds, one new idea at a time.
    {"name": "Pyramid", "rows": PYRAMID},
    {"name": "Smiley", "rows": SMILEY, "y0": 48},
    {"name": "Castle", "rows": CASTLE, "y0": 96, "enemies": ["5@350,340"]},
    {"name": "Snowflake", "rows": SNOWFLAKE, "enemies": ["5@120,360"]},
    {"name": "Checkerboard", "rows": CHECKER, "enemies": ["2@150,420", "2@560,420"]},
    {"name": "Space invader", "rows": INVADER, "y0": 96, "enemies": ["1@120,400", "1@600,400"]},
    {"name": "Heart", "rows": HEART, "y0": 96, "enemies": ["5@360,340", "1@100,420"]},
    {"name": "Arrows", "rows": ARROWS, "y0": 48, "enemies": ["2@200,400", "2@520,400", "5@340,360"]},
    {"name": "GO!", "rows": word("GO!", "d2x"), "enemies": ["1@300,400", "2@500,400", "5@80,350"]},
    {"name": "Phoenix bird", "rows": PHOENIX_BIRD + ["1111111111"], "y0": 84, "enemies": ["1@150,380", "2@560,380"]},

    # 11 to 20: gunner, mirror, solid blocks and the rebuilder.
    {"name": "Breather: waves", "rows": WAVES, "enemies": ["5@200,360", "5@500,420"]},
    {"name": "Bridge", "rows": under(["1111111111", "2222222222", "3x333333x3", "dddddddddd",
                                       "1..1..1..1", "2..2..2..2"], ["11..pp..11"]),
     "enemies": ["7@340,420"]},
    {"name": "Stairs", "rows": STAIRS, "enemies": ["3@300,420", "5@100,320"]},
    {"name": "Diamond", "rows": DIAMOND, "enemies": ["3@80,360", "1@500,400", "2@200,440"]},
    {"name": "Hourglass", "rows": HOURGLASS, "enemies": ["7@520,400", "5@80,340"]},
    {"name": "OH!", "rows": word("OH!", "312"), "y0": 60, "enemies": ["3@300,400", "1@600,420"]},
    {"name": "Solid cup", "rows": ["1111111111", "2222222222"] +
     cup_rows(["3x33x3", "dddddd", "1p11p1", "222222"], "#......#"), "y0": 72, "enemies": ["4@100,430", "4@600,430"]},
    {"name": "Brick wall", "rows": BRICKS, "y0": 96, "enemies": ["2@300,420", "4@600,380"]},
    {"name": "Rings", "rows": RINGS, "enemies": ["7@120,420", "1@560,400"]},
    {"name": "Invader fleet", "rows": INVADER2, "y0": 96, "enemies": ["1@100,400", "1@350,420", "2@600,400"]},

    # 21 to 30: mixes, heavier walls, the fire gunner.
    {"name": "Breather: cross", "rows": CROSS, "y0": 96, "enemies": ["1@80,400"]},
    {"name": "Zigzag", "rows": under(ZIGZAG, ["##..##..##"]), "enemies": ["5@300,360", "4@80,420"]},
    {"name": "Towers", "rows": TOWERS, "enemies": ["7@340,420", "2@100,400"]},
    {"name": "Snow field", "rows": paint(CHECKER, {"1": "i", "3": "d"}), "enemies": ["1@120,400", "4@600,420"]},
    {"name": "X marks", "rows": under(X_SHAPE, ["1111111111", "dddddddddd", "2222222222"]),
     "enemies": ["3@300,440", "5@100,380"]},
    {"name": "Skull", "rows": SKULL, "enemies": ["2@100,400", "2@600,400", "4@350,440"]},
    {"name": "Little tree", "rows": TREE, "y0": 48, "enemies": ["1@100,400", "3@500,440"]},
    {"name": "Shield", "rows": SHIELD, "enemies": ["7@120,420", "4@600,420", "5@350,340"]},
    {"name": "Fire line", "rows": ["3333333333", "dddddddddd", "2222222222", "dddddddddd", "1x1x11x1x1",
                                    "2222222222", "#..####..#"], "y0": 96,
     "enemies": ["8@340,420", "1@100,420"]},
    {"name": "Spiral", "rows": under(SPIRAL, ["dddddddddd"]), "enemies": ["8@120,430", "2@560,400"]},

    # 31 to 40: the second bomber; tougher walls.
    {"name": "Breather: chevrons", "rows": CHEVRONS, "enemies": ["5@100,372"]},
    {"name": "Bomb bay", "rows": ["DDDDDDDDDD", "1111111111", "2x2222222x", "3333333333",
                                   "dddddddddd", ".1.1..1.1."], "y0": 96,
     "enemies": ["6@150,330", "6@550,330"]},
    {"name": "Frozen heart", "rows": FROZEN_HEART, "y0": 96,
     "enemies": ["6@340,340", "2@100,420"]},
    {"name": "Open prison", "rows": ["DDDDDDDDDD", "1111111111"] +
     cup_rows(["D2222D", "1x33x1", "222222", "d3333d"], "#.#..#.#"),
     "y0": 72, "enemies": ["8@560,430"]},
    {"name": "HI", "rows": under(word("HI", "D3"), ["ddddddd"]), "y0": 72, "enemies": ["7@340,430", "1@100,400"]},
    {"name": "Comb", "rows": COMB, "y0": 72, "enemies": ["6@100,330", "3@400,420"]},
    {"name": "Lattice", "rows": LATTICE, "y0": 60, "enemies": ["2@100,420", "2@600,420", "4@350,440"]},
    {"name": "Twin cups", "rows": ["3333333333", "DDDD..DDDD", "1111..2222", "1x11..22x2", "1111..2222",
                                   "dddd..dddd", "#........#"], "y0": 72,
     "enemies": ["8@200,430", "5@560,360"]},
    {"name": "Butterfly", "rows": BUTTERFLY, "y0": 72, "enemies": ["1@100,420", "6@350,330"]},
    {"name": "Mountains", "rows": MOUNTAINS, "y0": 144, "enemies": ["3@300,440", "4@600,420"]},

    # 41 to 50: denser fields, more enemies.
    {"name": "Breather: vault door", "rows": ["33322333..", "33211233..", "32111123..", "21133112..",
                                               "321x1123..", "33211233.."], "x0": 168, "y0": 96,
     "enemies": ["3@400,440"]},
    {"name": "Circuit", "rows": CIRCUIT, "y0": 72, "enemies": ["8@340,430", "2@100,420"]},
    {"name": "UFO", "rows": ["...1111...", "..222222..", ".DDDDDDDD.", "dxdxddxdxd", ".DDDDDDDD.",
                              "..3.33.3..", ".3..33..3.", "3...33...3"], "y0": 96,
     "enemies": ["6@100,330", "6@560,330", "1@350,420"]},
    {"name": "Beetle", "rows": under(BEETLE, ["3333333333"]), "y0": 72, "enemies": ["7@560,450", "5@100,340"]},
    {"name": "Crosses", "rows": ["dd..dd..dd", "d2dd2dd2dd", "dd..dd..dd", "..........", "..dd..dd..",
                                  "..d3dd3d..", "..dd..dd..", "##......##", "1111111111"],
     "enemies": ["3@300,440", "4@80,420", "2@600,420"]},
    {"name": "Spires", "rows": SPIRES, "y0": 96, "enemies": ["8@120,450", "6@560,360"]},
    {"name": "Breather: rainbow", "rows": ["..333333..", ".32222223.", "3211111123", "321....123",
                                           "321....123", "321....123", "xx......xx"], "y0": 120,
     "enemies": ["2@350,420"]},
    {"name": "Fortress", "rows": ["dddddddddd", "DD.DDDD.DD", ".#DDDDDD#.", ".#2x33x2#.", ".#222222#.",
                                   ".#dddddd#.", ".##....##."], "y0": 96,
     "enemies": ["7@340,440", "4@100,430", "5@560,380"]},
    {"name": "Wave of ice", "rows": under(WAVE_ICE, ["1111111111"]), "y0": 72,
     "enemies": ["1@100,400", "2@600,400", "6@350,340"]},
    {"name": "NIMBRAX", "rows": word("NM", "dD") + ["xx......xx"], "y0": 60,
     "enemies": ["8@120,440", "8@560,440"]},

    # 51 to 59: fast respawns from here; the last run before the boss.
    {"name": "Breather: mask", "rows": MASK, "y0": 72, "enemies": ["2@350,420"]},
    {"name": "Portcullis", "rows": ["1dd1dd1dd1", "2222222222", "3x3i33i3x3", "d.d.dd.d.d", "1.1.11.1.1",
                                     "2.2.22.2.2", "dddddddddd", "..3.33.3.."],
     "enemies": ["7@120,440", "3@300,450"]},
    {"name": "Ship", "rows": SHIP, "y0": 72, "enemies": ["6@100,330", "1@560,420"]},
    {"name": "Pillars", "rows": PILLARS, "y0": 72, "enemies": ["8@340,440", "2@100,360"]},
    {"name": "Phoenix nest", "rows": ["d........d", "dd......dd", ".dd.pp.dd.", "..ddppdd..", "1..dddd..1",
                                       "21......12", "321.xx.123", "3333333333"],
     "y0": 72, "enemies": ["3@300,450", "1@100,400"]},
    {"name": "Crown", "rows": CROWN, "y0": 72, "enemies": ["7@560,450", "6@100,360"]},
    {"name": "FUN", "rows": word("UN", "Dd") + ["x333333x"], "y0": 60,
     "enemies": ["3@300,420", "2@100,420", "2@600,420"]},
    {"name": "Rose", "rows": ROSE, "y0": 60, "enemies": ["8@120,440", "7@560,440"]},
    {"name": "The gate", "rows": ["dddddddddd", "DDDDDDDDDD", ".#2x11x2#.", ".#222222#.", ".diiiiiid.",
                                   ".d3....3d.", ".d11..11d."], "y0": 72,
     "enemies": ["2@100,440", "6@350,360", "1@600,420"]},

    # 60 to 70: the boss joins every level; each stands in its own shape.
    boss(["...1111111", "...ddddddd", "...2x222x2", "...3333333", "...1111111", "...2222222",
          "...3333333"], name="Boss arrives", enemies=["2@560,420"]),
    boss(["......3...", ".....333..", "....33x33.", "...3333333", "....33333.", "....33333.",
          "....3ddd3.", "....3d.d3.", "...ddd.ddd", "...x.....x", "2222222222", "3333333333"],
         y0=60, name="Breather: rocket", enemies=["1@560,360"]),
    boss(["DDDDDDDDDD", "...d.dd.d.", "...2x..x2.", "...d.ii.d.", "...D.dd.D.", "...1.ii.1.",
          "...d.22.d.", "...3.DD.3.", "...d.dd.d.", "..........", "dddddddddd", "2222222222", "1111111111"],
         y0=72, name="Colonnade", enemies=["1@600,430"]),
    boss(["...dddddd."] + [".........."] * 8 + ["3333333333", "dddddddddd", "2x2222222x", "DDDDDDDDDD",
                                                "1111111111", "ii.iiii.ii"],
         y0=96, name="Low wall", enemies=["3@500,40"]),
    boss(["...DDDDDDD", "...1i1i1i1", "...2222222", "...x3x3x3x", "...ddddddd",
          "...d111d..", "..........", "..........", "..........", "1111111111", "2222222222",
          "3333333333", "dddddddddd"],
         y0=96, name="Battlements", enemies=["1@560,470", "4@600,500"]),
    boss(["dddddddddd", "...d11111d", "...d1iii1d", "...d1ixi1d", "...d1iii1d", "...d11111d",
          "...ddddddd", "..........", "..........", "..........", "3333333333", "2222222222"],
         y0=72, name="Frozen core", enemies=["2@560,420"]),
    {"name": "Skyline", "rows": ["..........", "...11..33.", "...dd..dd.", "22.dd.xdd.", "dd.dd.ddd2",
                                  "dddddddddd", "iidiiiidii", "DDDDDDDDDD", "2222222222"], "y0": 240,
     "enemies": ["2@560,100", "3@400,40"]},
    boss(["3.3.3.3.3.", "....3.3.3.", "...D.D.D.D", "....D.D.D.", "...x.i.i.x", "....i.i.i.",
          "...d.d.d.d", "....d.d.d.", "..........", "..........", "3.3.3.3.3.", ".2.2.2.2.2", "D.D.D.D.D.",
          ".d.d.d.d.d", "i.i.i.i.i."],
         y0=72, name="Chess", enemies=["2@560,400", "4@600,500"]),
    boss(["dddddddddd", "......DDDD", ".....D11D.", "....D1x1D.", "...D111D..", "...D22D...",
          "...DDD....", "..........", "..........", "..........", "DDDDDDDDDD", "2i2i22i2i2", "3x3333333x"],
         y0=72, name="Diagonal", enemies=["7@560,470", "4@100,500"]),
    boss(["1111111111", "...d2222Dd", "...dx3x3xd", "...Diiiiid", "...d33333D", "...dDdDdDd",
          "....1.1.1.", "..........", "..........", "..........", "2222222222", "3333333333",
          "1111111111"], y0=72, name="Armoured ranks", enemies=["8@600,480", "3@300,460"]),
    boss(["DDDD..DDDD", "....DDD1D.", "...DiiiiiD", "...D3x3x3D", "....D333D.", ".....DiD..",
          "......D...", "..........", "..........", "..........", "dddddddddd", "1d1d1d1d1d",
          "DDDDDDDDDD", "3i3i33i3i3", "2222222222"],
         y0=72, name="Final heart", enemies=["2@400,470"]),
]
