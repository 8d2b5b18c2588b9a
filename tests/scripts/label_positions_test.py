#!/usr/bin/env python3
"""Checks how scripts/label-positions.py reads games and an engine's analysis lines."""

import importlib.util
import pathlib
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "label-positions.py"
module_spec = importlib.util.spec_from_file_location("label_positions", SCRIPT)
label_positions = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(label_positions)

# Our referee's record (the rule in a comment) and the public manager's (two games, RU).
REFEREE_GAME = (
    "(;GM[4]FF[4]SZ[19]PB[a]PW[b]RE[B+]C[rule 0; opening of 3 moves]\n"
    ";B[jj];W[lj];B[gm];W[lk];B[ll])\n"
)
MANAGER_GAMES = (
    "(;FF[4]GM[4]RU[4]SZ[15]RE[B+1]\n;B[hh]C[opening move];W[ii]C[opening move];B[gg]C[opening"
    " move]\n;W[ff]C[30ms];B[jj]C[31ms])\n\n(;FF[4]GM[4]RU[1]SZ[15]RE[W+1]\n;B[hh];W[ih];B[jh])\n"
)


class LabelPositionsTest(unittest.TestCase):
    def test_games_are_read_with_their_size_rule_and_moves(self):
        games = list(label_positions.games(REFEREE_GAME + MANAGER_GAMES))
        self.assertEqual(
            games,
            [
                (19, 0, [(9, 9), (11, 9), (6, 12), (11, 10), (11, 11)]),
                (15, 4, [(7, 7), (8, 8), (6, 6), (5, 5), (9, 9)]),
                (15, 1, [(7, 7), (8, 7), (9, 7)]),
            ],
        )

    def test_every_position_from_the_fourth_stone_is_taken_once(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "games.sgf"
            # The same game twice gives its positions once.
            path.write_text(REFEREE_GAME + REFEREE_GAME + MANAGER_GAMES)
            positions = list(label_positions.positions([str(path)]))
        self.assertEqual([(size, rule, len(stones)) for size, rule, stones in positions],
                         [(19, 0, 3), (19, 0, 4), (15, 4, 3), (15, 4, 4)])

    def test_the_last_value_of_the_analysis_lines_counts(self):
        cases = [
            (["MESSAGE Depth 2-3 | Eval 110 | Time 0ms | K9", "MESSAGE Depth 3-4 | Eval -41 | T"],
             "-41"),
            (["MESSAGE Depth 9-9 | Eval 12 | x", "MESSAGE Speed 1K | Depth 26-2 | Eval +M3 | N"],
             "win"),
            (["MESSAGE Depth 26-2 | Eval -M14 | Time 2ms | J9"], "loss"),
            (["MESSAGE OptiTime 67ms | MaxTime 90ms", "MESSAGE REALTIME BEST 10,8"], None),
        ]
        for lines, value in cases:
            with self.subTest(lines=lines):
                self.assertEqual(label_positions.value_of(lines), value)


if __name__ == "__main__":
    unittest.main()
