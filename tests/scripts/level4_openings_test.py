#!/usr/bin/env python3
"""Checks that Level 4's openings are told apart up to symmetry, and the file in the tree."""

import importlib.util
import pathlib
import re
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"
module_spec = importlib.util.spec_from_file_location("make_openings",
                                              SCRIPTS / "make-level4-openings.py")
make_openings = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(make_openings)


def stones(line):
    numbers = [int(n) for n in re.findall(r"-?\d+", line)]
    points = list(zip(numbers[0::2], numbers[1::2]))
    return [("x" if i % 2 == 0 else "o", x, y) for i, (x, y) in enumerate(points)]


class ShapeKeyTest(unittest.TestCase):
    def test_same_and_different_openings(self):
        base = "0,0, 1,0, 0,3"
        cases = [
            ("0,0, -1,0, 0,3", True),     # mirrored
            ("0,0, 0,1, -3,0", True),     # turned a quarter
            ("2,-1, 3,-1, 2,2", True),    # shifted
            ("0,3, 1,0, 0,0", True),      # black's stones in the other order
            ("0,0, 1,1, 0,3", False),     # white elsewhere
            ("1,0, 0,0, 0,3", False),     # the colours of two stones exchanged
        ]
        for other, same in cases:
            with self.subTest(other=other):
                self.assertEqual(make_openings.shape_key(stones(base)) ==
                                 make_openings.shape_key(stones(other)), same)

    def test_file_in_the_tree(self):
        lines = (SCRIPTS / "level4-openings.txt").read_text().splitlines()
        self.assertGreaterEqual(len(lines), 50)
        keys = {make_openings.shape_key(stones(line)) for line in lines}
        self.assertEqual(len(keys), len(lines), "two openings are the same up to symmetry")
        listed = [line.split(" white")[0].strip() for line in
                  (SCRIPTS / "level4-openings-values.txt").read_text().splitlines()
                  if not line.startswith("#")]
        self.assertEqual(listed, lines, "the values file lists other openings")


if __name__ == "__main__":
    unittest.main()
