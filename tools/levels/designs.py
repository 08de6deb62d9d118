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
    ".i..ii..i.",
    "..i1ii1i..",
    "...1111...",
    "iiii22iiii",
    "...1111...",
    "..i1ii1i..",
    ".i..ii..i.",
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
    "..3.....3..",
    "...3...3...",
    "..3333333..",
    ".33x333x33.",
    "33333333333",
    "3.3333333.3",
    "3.2.....2.3",
    "...22.22...",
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
    "2.........2",
    "22.......22",
    "332..p..233",
    ".3322p2233.",
    "..332x233..",
    "...3ppp3...",
    "....3x3....",
    "...33.33...",
    "..3.....3..",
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
    "3333333333",
    "3........3",
    "3.222222.3",
    "3.2....2.3",
    "3.2.xx.2.3",
    "3.2....2.3",
    "3.222222.3",
    "3........3",
    "3333..3333",
]
INVADER2 = [
    "...1111...",
    ".11111111.",
    "1111111111",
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
    "22.222.222",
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
    "..333333..",
    ".33333333.",
    "3333333333",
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
    "2222222222",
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
    "3333333333",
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


def cage_rows(inner, bars=False):
    """A solid box round `inner` (8 columns) with an opening in its floor."""
    rows = ["##########"] + ["#" + r + "#" for r in inner]
    rows.append("###....###" if not bars else "#.#.##.#.#")
    return rows


def right(rows):
    """Shape for levels 60 to 70: at most seven columns, drawn right of x 240."""
    return {"rows": rows, "x0": 264}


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
    {"name": "Phoenix bird", "rows": PHOENIX_BIRD, "y0": 84, "enemies": ["1@150,380", "2@560,380"]},

    # 11 to 20: gunner, mirror, solid blocks and the rebuilder.
    {"name": "Waves", "rows": WAVES, "enemies": ["5@200,360", "5@500,420"]},
    {"name": "Bridge", "rows": under(["1111111111", "2222222222", "3x333333x3", "dddddddddd",
                                       "1..1..1..1", "2..2..2..2"], ["pp..pp..pp"]),
     "enemies": ["7@340,420"]},
    {"name": "Stairs", "rows": STAIRS, "enemies": ["3@300,420", "5@100,320"]},
    {"name": "Diamond", "rows": DIAMOND, "enemies": ["3@80,360", "1@500,400", "2@200,440"]},
    {"name": "Hourglass", "rows": HOURGLASS, "enemies": ["7@520,400", "5@80,340"]},
    {"name": "ZAP", "rows": word("ZAP", "3D2"), "y0": 60, "enemies": ["3@300,400", "1@600,420"]},
    {"name": "Solid cage", "rows": under(cage_rows(["11111111", "22222222", "3x3333x3", "dddddddd", "11pppp11", "22222222"]),
                                         []), "y0": 96, "enemies": ["4@100,420", "4@600,420"]},
    {"name": "Brick wall", "rows": BRICKS, "y0": 96, "enemies": ["2@300,420", "4@600,380"]},
    {"name": "Rings", "rows": RINGS, "enemies": ["7@120,420", "1@560,400"]},
    {"name": "Invader fleet", "rows": INVADER2, "y0": 96, "enemies": ["1@100,400", "1@350,420", "2@600,400"]},

    # 21 to 30: mixes, heavier walls, the fire gunner.
    {"name": "Cross", "rows": CROSS, "y0": 96, "enemies": ["3@80,360", "3@560,420"]},
    {"name": "Zigzag", "rows": under(ZIGZAG, ["##..##..##"]), "enemies": ["5@300,360", "4@80,420"]},
    {"name": "Towers", "rows": TOWERS, "enemies": ["7@340,420", "2@100,400"]},
    {"name": "Snow field", "rows": paint(CHECKER, {"1": "i", "3": "i"}), "enemies": ["1@120,400", "4@600,420"]},
    {"name": "X marks", "rows": under(X_SHAPE, ["1111111111", "2222222222"]), "enemies": ["3@300,440", "5@100,380"]},
    {"name": "Skull", "rows": SKULL, "enemies": ["2@100,400", "2@600,400", "4@350,440"]},
    {"name": "Little tree", "rows": TREE, "y0": 48, "enemies": ["1@100,400", "3@500,440"]},
    {"name": "Shield", "rows": SHIELD, "enemies": ["7@120,420", "4@600,420", "5@350,340"]},
    {"name": "Fire line", "rows": ["3333333333", "2222222222", "dddddddddd", "1x1x11x1x1",
                                    "2222222222", "#..####..#"], "y0": 96,
     "enemies": ["8@340,420", "1@100,420"]},
    {"name": "Spiral", "rows": SPIRAL, "enemies": ["8@120,430", "2@560,400"]},

    # 31 to 40: the second bomber; cages and ice take over.
    {"name": "Chevrons", "rows": CHEVRONS, "enemies": ["5@100,372", "3@400,440"]},
    {"name": "Bomb bay", "rows": ["DDDDDDDDDD", "1111111111", "2x2222222x", "3333333333",
                                   "dddddddddd", ".1.1..1.1."], "y0": 96,
     "enemies": ["6@150,330", "6@550,330"]},
    {"name": "Frozen heart", "rows": paint(HEART, {"1": "i", "D": "d"}), "y0": 96,
     "enemies": ["6@340,340", "2@100,420"]},
    {"name": "Prison", "rows": cage_rows(["1i1i1i1i", "D222222D", "1x3333x1", "22222222", "33333333", "pp....pp"], bars=True),
     "y0": 96, "enemies": ["4@100,400", "8@560,430"]},
    {"name": "HI", "rows": under(word("HI", "D3"), ["ddddddd"]), "y0": 72, "enemies": ["7@340,430", "1@100,400"]},
    {"name": "Pyramid of ice", "rows": paint(PYRAMID, {"2": "i", "x": "x", "3": "d"}), "y0": 96,
     "enemies": ["6@100,330", "3@400,420"]},
    {"name": "Smile again", "rows": paint(SMILEY, {"3": "D", "1": "2"}), "y0": 48,
     "enemies": ["2@100,420", "2@600,420", "4@350,440"]},
    {"name": "Twin cages", "rows": ["DDDDDDDDDDD", "DDDDDDDDDDD", "#####.#####", "#111#.#222#",
                                     "#1x1#.#2x2#", "#111#.#222#", "#ddd#.#ddd#", "##.##.##.##"], "y0": 96,
     "enemies": ["8@200,430", "5@560,360"]},
    {"name": "Invader, armoured", "rows": paint(INVADER, {"3": "d", "2": "D"}), "y0": 96,
     "enemies": ["1@100,400", "6@350,330", "7@560,430"]},
    {"name": "Waves of ice", "rows": paint(WAVES, {"2": "i", "1": "d"}), "enemies": ["3@300,440", "4@600,420"]},

    # 41 to 50: denser fields, more enemies.
    {"name": "Diamond vault", "rows": cage_rows(["33322333", "33211233", "32111123", "21133112", "321x1123", "33211233", "33322333"]),
     "y0": 96, "enemies": ["4@100,420", "3@400,440"]},
    {"name": "Hourglass of fire", "rows": paint(HOURGLASS, {"1": "x", "d": "D"}), "enemies": ["8@340,430", "2@100,420"]},
    {"name": "UFO", "rows": ["...1111...", "..222222..", ".33333333.", "dxdxddxdxd", ".33333333.",
                              "..3.33.3..", ".3..33..3.", "3...33...3"], "y0": 96,
     "enemies": ["6@100,330", "6@560,330", "1@350,420"]},
    {"name": "Stairs of ice", "rows": paint(STAIRS, {"1": "i", "2": "d", "3": "D"}), "enemies": ["7@560,430", "5@100,340"]},
    {"name": "Crosses", "rows": ["dd..dd..dd", "d2dd2dd2dd", "dd..dd..dd", "..........", "..dd..dd..",
                                  "..d3dd3d..", "..dd..dd..", "##......##", "1111111111"],
     "enemies": ["3@300,440", "4@80,420", "2@600,420"]},
    {"name": "Skull and bones", "rows": under(paint(SKULL, {"3": "d"}), ["x........x"]), "y0": 48,
     "enemies": ["8@120,450", "6@560,360"]},
    {"name": "Breather: rainbow", "rows": ["..333333..", ".32222223.", "3211111123", "321....123",
                                           "321....123", "321....123", "xx......xx"], "y0": 120,
     "enemies": ["2@350,420"]},
    {"name": "Fortress", "rows": ["#d#d##d#d#", "dddddddddd", "#22222222#", "#2x3333x2#", "#22222222#",
                                   "#11111111#", "###....###"], "y0": 96, "enemies": ["7@340,430", "4@100,420", "5@560,380"]},
    {"name": "Tree in winter", "rows": under(paint(TREE, {"2": "i"}), ["1111111111"]), "y0": 48,
     "enemies": ["1@100,400", "2@600,400", "6@350,340"]},
    {"name": "NIMBRAX", "rows": word("NMX", "dDd"), "y0": 60, "enemies": ["8@120,440", "8@560,440"]},

    # 51 to 59: fast respawns from here; the last run before the boss.
    {"name": "Breather: pyramid", "rows": paint(PYRAMID, {"3": "d"}), "y0": 96, "enemies": ["2@350,420"]},
    {"name": "Shield wall", "rows": under(paint(SHIELD, {"1": "i"}), ["##..##..##"]),
     "enemies": ["7@120,440", "4@600,440", "3@300,450"]},
    {"name": "Ice rings", "rows": paint(RINGS, {"3": "d", "2": "i"}), "enemies": ["6@100,330", "1@560,420"]},
    {"name": "Double zigzag", "rows": under(paint(ZIGZAG, {"2": "D", "1": "d"}), ["#...##...#"]),
     "enemies": ["8@340,440", "5@100,360"]},
    {"name": "Phoenix nest", "rows": cage_rows(["1111pp11", "2222222d", "d33xx33d", "33333333", "11111111", "D......D"]), "y0": 96,
     "enemies": ["4@100,430", "4@600,430", "3@300,450"]},
    {"name": "Arrows of ice", "rows": paint(ARROWS, {"1": "i", "3": "D"}), "y0": 48,
     "enemies": ["7@560,440", "6@100,360"]},
    {"name": "FUN", "rows": word("FUN", "Ddx"), "y0": 60, "enemies": ["3@300,420", "2@100,420", "2@600,420"]},
    {"name": "Armoured skull", "rows": paint(SKULL, {"3": "D"}), "enemies": ["8@120,440", "7@560,440"]},
    {"name": "The gate", "rows": ["##########", "#dddddddd#", "#12x11x21#", "#22222222#", "#iiiiiiii#",
                                   "#3......3#", "#3......3#", "#11111111#", "####..####"], "y0": 72,
     "enemies": ["4@100,440", "6@350,360", "1@600,420"]},

    # 60 to 70: the boss joins every level.
    dict(right(["ddddddd", "1111111", "2x222x2", "3333333", "1111111", "2222222", "ddddddd"]),
         name="Boss arrives", enemies=["2@560,420"]),
    dict(right(paint(["...3...", "..333..", ".33x33.", "3333333", ".33333.", ".33333.",
                      ".3ddd3.", ".3d.d3.", "ddd.ddd", "x.....x"], {})), name="Rocket", enemies=["5@560,360"]),
    dict(right(["#######", "#11111#", "#2x2x2#", "#33333#", "#ddddd#", "#iiiii#", "#22222#",
                "#11111#", "##...##", "1111111"]),
         name="Boss cage", y0=96, enemies=["4@600,430"]),
    {"name": "Low wall", "rows": ["3333333333", "dddddddddd", "2x2222222x", "1111111111", "DDDDDDDDDD",
                                   "iiiiiiiiii"], "y0": 312, "enemies": ["3@500,40"]},
    dict(right(["D.D.D.D", "DDDDDDD", "1i1i1i1", "2222222", "x3x3x3x", "ddddddd", "..ppp.."]),
         name="Battlements", y0=96, enemies=["7@560,460"]),
    dict(right(["ddddddd", "d11111d", "d1iii1d", "d1ixi1d", "d1iii1d", "d11111d", "ddddddd", "3333333"]),
         name="Frozen core", enemies=["9@560,380", "2@560,420"]),
    {"name": "Skyline", "rows": ["..........", "...11..33.", "...dd..dd.", "22.dd.xdd.", "dd.dd.ddd2",
                                  "dddddddddd", "iiiiiiiiii", "DDDDDDDDDD"], "y0": 240,
     "enemies": ["8@560,90", "6@400,60"]},
    dict(right(["3.3.3.3", ".3.3.3.", "D.D.D.D", ".D.D.D.", "x.i.i.x", ".i.i.i.", "d.d.d.d", ".d.d.d.",
                "3.3.3.3", ".2.2.2.", "D.D.D.D", ".D.D.D."]), name="Chess", enemies=["4@600,440", "6@560,360"]),
    dict(right(["##...##", "#dd.dd#", "#D1x1D#", "#D222D#", "#11111#", "#iiiii#", "#22222#",
                "#D333D#", "##...##", "ddddddd", "3333333"]), name="Vault", y0=96, enemies=["9@100,400", "7@560,470"]),
    dict(right(["1111111", "d2222Dd", "dx3x3xd", "Diiiiid", "d33333D", "dDdDdDd", "1.1.1.1"]),
         name="Armoured ranks", y0=96, enemies=["8@600,480", "4@400,440", "3@300,40"]),
    dict(right(["DDD.DDD", "D1DDD1D", "DiiiiiD", "D3x3x3D", ".D333D.", "..DiD..",
                                    "...D...", "#.....#", "#ddddd#"]),
         name="Final heart", y0=72, enemies=["9@560,380", "7@560,470", "6@400,360"]),
]
