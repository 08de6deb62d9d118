#!/usr/bin/env python3
"""The play-safety checks on small drawn layouts: each case is a layout with
the faults it must raise (by the words of the message) and none other.

    python3 tools/levels/test_check_levels.py
"""
import unittest

import check_levels
import designs
import make_levels

RESTORER = (4, 100, 430)
COMES_BACK = "comes back but is met by only"
WALLED = "spans the field with gaps of"
INSIDE = "comes back inside that region"
ROOM = "only through channels narrower than"
FEW = ") is met by only"


def faults(rows, enemies=(), y0=72):
    blocks = make_levels.blocks_of({"rows": rows, "y0": y0})
    return check_levels.check(30, blocks, list(enemies))[0]


# A solid cup with a 144 px mouth: its lower corners are met by under 10 % of the shots.
NARROW_CUP = designs.cup_rows(["222222", "222222", "222222"], "###..###")
WIDE_CUP = designs.cup_rows(["222222", "222222", "222222"], "#......#")
PHOENIX_CUP = designs.cup_rows(["222222", "222222", "p2222p"], "###..###")


def above_roof(pair):
    """Two blocks over a solid roof with 24 px at each wall: the room above it is a trap."""
    return ["...." + pair + "....", "..........", "##########"]


CASES = [
    # (name, rows, enemies, y0, {message words: count})
    ("restorer beside a narrow cup", NARROW_CUP, [RESTORER], 72, {COMES_BACK: 2}),
    ("narrow cup, nothing comes back", NARROW_CUP, [], 72, {}),
    ("restorer beside a wide cup", WIDE_CUP, [RESTORER], 72, {}),
    ("phoenix in a narrow cup's corners", PHOENIX_CUP, [], 72, {COMES_BACK: 2}),
    ("phoenix above a roof", above_roof("pp"), [], 200, {WALLED: 1, ROOM: 1, INSIDE: 2, FEW: 2}),
    ("restorer, normal blocks above a roof", above_roof("11"), [RESTORER], 200,
     {WALLED: 1, ROOM: 1, INSIDE: 2, FEW: 2}),
    ("restorer, ice above a roof: never rebuilt", above_roof("ii"), [RESTORER], 200, {WALLED: 1, ROOM: 1, FEW: 2}),
    ("ice row with 24 px at each wall", ["iiiiiiiiii", "1111111111"], [], 300, {WALLED: 1}),
    ("solid and ice row with 24 px at each wall", ["ii#iiii#ii", "1111111111"], [], 300, {WALLED: 1}),
    ("ice row with two 72 px gaps", ["ii.iiii.ii", "1111111111"], [], 300, {}),
    ("ice row with 60 px at each wall", ["iiiiiiiii", "1111111111"], [], 300, {}),
    ("double blocks between the ice", ["iidiiiidii", "1111111111"], [], 300, {}),
]


class CheckLevelsTest(unittest.TestCase):
    def test_cases(self):
        for name, rows, enemies, y0, expected in CASES:
            with self.subTest(name):
                errs = faults(rows, enemies, y0)
                for words, count in expected.items():
                    self.assertEqual(sum(words in e for e in errs), count, errs)
                self.assertEqual(len(errs), sum(expected.values()), errs)

    def test_row_faults_name_the_row(self):
        errs = faults(["1111111111", "iiiiiiiiii"], y0=300)
        self.assertEqual(errs, [f"the solid and ice row at y 324 {WALLED} 24 px at most"])


if __name__ == "__main__":
    unittest.main()
