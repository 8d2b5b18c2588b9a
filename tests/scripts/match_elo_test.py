#!/usr/bin/env python3
"""Checks scripts/match-elo.py against match results whose values were worked out by hand."""

import importlib.util
import math
import pathlib
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "match-elo.py"
module_spec = importlib.util.spec_from_file_location("match_elo", SCRIPT)
match_elo = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(match_elo)


class MatchEloTest(unittest.TestCase):
    def test_known_results(self):
        # wins, losses, draws -> score, Elo, 95 % margin, likelihood of superiority
        cases = [
            ((50, 50, 0), 0.5, 0.0, 69.0, 0.5),
            # 75 %: -400 log10(1/3); the interval 0.75 +- 1.96 sqrt(0.1875 / 100)
            ((75, 25, 0), 0.75, 190.8, 81.2, 1.0),
            # Phi(20 / sqrt(100)) = Phi(2)
            ((60, 40, 0), 0.6, 70.4, 70.6, 0.9772),
            # Half of the games drawn: the same score as 55-45 with a smaller variance.
            ((30, 20, 50), 0.55, 34.9, 48.5, 0.9214),
            ((40, 60, 0), 0.4, -70.4, 70.6, 0.0228),
            ((0, 0, 10), 0.5, 0.0, 0.0, 0.5),
        ]
        for (wins, losses, draws), score, elo, margin, los in cases:
            with self.subTest(wins=wins, losses=losses, draws=draws):
                got = match_elo.stats(wins, losses, draws)
                self.assertAlmostEqual(got[0], score, places=9)
                self.assertAlmostEqual(got[1], elo, delta=0.05)
                self.assertAlmostEqual(got[4], margin, delta=0.05)
                self.assertAlmostEqual(got[5], los, delta=0.0001)
                self.assertLess(got[2], got[1] + 1e-9)
                self.assertGreater(got[3], got[1] - 1e-9)

    def test_a_clean_sweep_has_no_finite_difference(self):
        score, elo, low, high, margin, los = match_elo.stats(10, 0, 0)
        self.assertEqual(score, 1.0)
        self.assertEqual(elo, math.inf)
        self.assertFalse(math.isfinite(margin))
        self.assertAlmostEqual(los, 0.99922, places=5)  # Phi(sqrt(10))
        self.assertEqual(match_elo.signed(-math.inf), "-inf")

    def test_no_games_is_refused(self):
        with self.assertRaises(ValueError):
            match_elo.stats(0, 0, 0)


if __name__ == "__main__":
    unittest.main()
