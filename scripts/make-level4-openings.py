#!/usr/bin/env python3
"""Makes the openings of Level 4's matches: three-stone openings near the centre that Level 4
itself values near even, none the same as another up to symmetry.

Usage: make-level4-openings.py ENGINE --values VALUES [--seed S] [--count N] [--nodes K]
           [--limit V] [--spread R] [--candidates M] [--engine-label TEXT] > OPENINGS

As made for the tree:
  scripts/make-level4-openings.py "$(scripts/level4-match.sh --base d70ca94 --build-only)" \
    --engine-label d70ca94 --values scripts/level4-openings-values.txt \
    > scripts/level4-openings.txt

ENGINE is a menrak-engine binary, named in the values file by --engine-label. Candidates are
drawn with a fixed seed: black's first stone on the centre, white's and black's second stone on
other points at most R from it in both directions (R = 3 by default). A candidate that is the
same as one drawn before, turned, mirrored or shifted, is passed over. Each candidate is
valued by Level 4's search at a fixed node count (so the values never depend on the machine)
from both sides: with white to move (white's value), then, after white's move found there,
with black to move (black's value). A value seen from one side only can be an artefact of the
depth reached (odd and even depths lean different ways); the two are of positions one ply
apart, so an opening that looks even to one side only is passed over. A candidate is kept
when both values lie within +-V (200 by default), until N are kept.

OPENINGS, on standard output, is the file `match --openings` reads, one opening a line, each
point x,y from the centre, black's first; it has no comments, so that tournament managers that
take offsets from the centre read it too. VALUES lists the same openings with their values and
white's move. Every candidate's values are written to standard error as they are found.
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

SIZE = 19
CENTRE = SIZE // 2
# The eight ways to turn and mirror the square.
SYMMETRIES = [
    lambda x, y: (x, y), lambda x, y: (-x, y), lambda x, y: (x, -y), lambda x, y: (-x, -y),
    lambda x, y: (y, x), lambda x, y: (-y, x), lambda x, y: (y, -x), lambda x, y: (-y, -x),
]
RESULT_RE = re.compile(r"move=(-?\d+),(-?\d+) score=(-?\d+) nodes=\d+ depth=(\d+)")


def shape_key(stones):
    """The same key for two openings that differ only by a turn, a mirror or a shift."""
    keys = []
    for turn in SYMMETRIES:
        points = [(colour, *turn(x, y)) for colour, x, y in stones]
        low_x = min(x for _, x, _ in points)
        low_y = min(y for _, _, y in points)
        keys.append(tuple(sorted((c, x - low_x, y - low_y) for c, x, y in points)))
    return min(keys)


def draw(rng, spread):
    """Black on the centre, then white and black on distinct other points near it."""
    stones = [("x", 0, 0)]
    while len(stones) < 3:
        x, y = rng.randint(-spread, spread), rng.randint(-spread, spread)
        if all((x, y) != (sx, sy) for _, sx, sy in stones):
            stones.append(("o" if len(stones) == 1 else "x", x, y))
    return stones


def value(engine, stones, side, nodes, workdir):
    """Level 4's move and value for `side` to move on the board of these stones."""
    grid = [["."] * SIZE for _ in range(SIZE)]
    for colour, x, y in stones:
        grid[CENTRE + y][CENTRE + x] = colour
    path = os.path.join(workdir, "board.txt")
    with open(path, "w") as board:
        board.write("".join("".join(row) + "\n" for row in grid))
    output = subprocess.run(
        [engine, "search", "--level", "4", "--nodes", str(nodes), "--side", side,
         "--board", path], check=True, capture_output=True, text=True).stdout
    match = RESULT_RE.search(output)
    if not match:
        sys.exit(f"make-level4-openings: cannot read the engine's answer: {output!r}")
    column, row, score, depth = (int(group) for group in match.groups())
    return (column - CENTRE, row - CENTRE), score, depth


def main():
    parser = argparse.ArgumentParser(description="Makes near-even openings for Level 4")
    parser.add_argument("engine")
    parser.add_argument("--seed", type=int, default=25)
    parser.add_argument("--count", type=int, default=50)
    parser.add_argument("--nodes", type=int, default=200000)
    parser.add_argument("--limit", type=int, default=200)
    parser.add_argument("--spread", type=int, default=3)
    parser.add_argument("--values", required=True,
                        help="where the openings are written again with their values")
    parser.add_argument("--engine-label", default="ENGINE",
                        help="how the header names the engine (such as its revision)")
    parser.add_argument("--candidates", type=int, default=1000,
                        help="give up after drawing this many")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    seen = set()
    kept = []
    drawn = 0
    with tempfile.TemporaryDirectory() as workdir:
        while len(kept) < args.count and drawn < args.candidates:
            stones = draw(rng, args.spread)
            drawn += 1
            key = shape_key(stones)
            if key in seen:
                continue
            seen.add(key)
            reply, white, white_depth = value(args.engine, stones, "white", args.nodes, workdir)
            after = stones + [("o", *reply)]
            _, black, black_depth = value(args.engine, after, "black", args.nodes, workdir)
            verdict = "kept" if max(abs(white), abs(black)) <= args.limit else "passed over"
            print(f"candidate {drawn}: white {white} (depth {white_depth}), black {black} "
                  f"(depth {black_depth}): {verdict}", file=sys.stderr)
            if verdict == "kept":
                kept.append((stones, white, black, reply))

    if len(kept) < args.count:
        sys.exit(f"make-level4-openings: only {len(kept)} of {args.count} kept "
                 f"from {drawn} candidates")
    with open(args.values, "w") as values:
        values.write(
            "# The openings of scripts/level4-openings.txt with Level 4's values, made by\n"
            f"# scripts/make-level4-openings.py ENGINE --seed {args.seed} --count {args.count} "
            f"--nodes {args.nodes} --limit {args.limit} --spread {args.spread}\n"
            f"# with ENGINE the menrak-engine of {args.engine_label}: {len(seen)} distinct "
            f"candidates of {drawn} drawn, {len(kept)} kept.\n"
            "# Each line: the opening; Level 4's value with white to move and white's move there\n"
            "# (from the centre); the value with black to move after that move. Each value is for\n"
            "# the side to move.\n")
        for stones, white, black, reply in kept:
            opening = ", ".join(f"{x},{y}" for _, x, y in stones)
            values.write(f"{opening:<20} white {white:>5} at {reply[0]},{reply[1]:<3} "
                         f"black {black:>5}\n")
    for stones, _, _, _ in kept:
        print(", ".join(f"{x},{y}" for _, x, y in stones))

if __name__ == "__main__":
    main()
