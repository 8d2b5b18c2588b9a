#!/usr/bin/env python3
"""The Elo difference of a match result, with its error margin and likelihood of superiority.

Usage: match-elo.py WINS LOSSES DRAWS [--errors E] [--label TEXT]

WINS, LOSSES and DRAWS are the games of the engine measured. Prints the score, the Elo
difference with its 95 % margin, the likelihood of superiority and a row for the table of
docs/level4.md. The score s is (wins + draws / 2) / games; its variance comes from the three
outcomes (1, 1/2, 0 with their observed frequencies), the 95 % interval of the mean score is
s +- 1.96 standard errors, and both ends are turned into Elo with the logistic curve
elo(s) = -400 log10(1 / s - 1). The margin printed is half the width of that interval in Elo
(the interval is not symmetric around the difference, so both ends are printed too). The
likelihood of superiority, Phi((W - L) / sqrt(W + L)), is the probability that the engine is
the stronger one, from the decisive games only.
"""

import argparse
import math
import sys

Z_95 = 1.959963984540054


def elo(score):
    """The Elo difference that gives the expected score `score` (0 to 1)."""
    if score <= 0:
        return -math.inf
    if score >= 1:
        return math.inf
    return -400 * math.log10(1 / score - 1)


def stats(wins, losses, draws):
    """Returns (score, elo, low, high, margin, los) for a match result; score and los from 0 to
    1, the rest in Elo (infinite where the score or an end of its interval is 0 or 1)."""
    games = wins + losses + draws
    if games == 0:
        raise ValueError("no games")
    score = (wins + draws / 2) / games
    variance = (wins * (1 - score) ** 2 + draws * (0.5 - score) ** 2 + losses * score**2) / games
    error = Z_95 * math.sqrt(variance / games)
    low, high = elo(score - error), elo(score + error)
    margin = (high - low) / 2
    decisive = wins + losses
    los = 0.5 if decisive == 0 else 0.5 * (1 + math.erf((wins - losses) / math.sqrt(2 * decisive)))
    return score, elo(score), low, high, margin, los


def signed(value):
    if not math.isfinite(value):
        return "+inf" if value > 0 else "-inf"
    return f"{round(value, 1) + 0.0:+.1f}"  # + 0.0 turns -0.0 into 0.0


def main():
    parser = argparse.ArgumentParser(description="Elo difference of a match result")
    parser.add_argument("wins", type=int)
    parser.add_argument("losses", type=int)
    parser.add_argument("draws", type=int)
    parser.add_argument("--errors", type=int, default=0,
                        help="games lost by misbehaving (counted in wins and losses)")
    parser.add_argument("--label", default="new vs base", help="the change, for the table row")
    args = parser.parse_args()
    if min(args.wins, args.losses, args.draws, args.errors) < 0:
        sys.exit("match-elo: counts cannot be negative")
    games = args.wins + args.losses + args.draws
    if games == 0:
        sys.exit("match-elo: no games")

    score, difference, low, high, margin, los = stats(args.wins, args.losses, args.draws)
    margin_text = f"{margin:.1f}" if math.isfinite(margin) else "inf"
    print(f"games {games}: won {args.wins}, lost {args.losses}, drawn {args.draws}, "
          f"errors {args.errors}")
    print(f"score {100 * score:.1f} %")
    print(f"Elo difference {signed(difference)} ± {margin_text} "
          f"(95 %: {signed(low)} to {signed(high)})")
    print(f"likelihood of superiority {100 * los:.1f} %")
    print(f"| {args.label} | {games} | {args.wins}-{args.losses}-{args.draws} | "
          f"{100 * score:.1f} % | {signed(difference)} ± {margin_text} | {100 * los:.1f} % | "
          f"{args.errors} |")


if __name__ == "__main__":
    main()
