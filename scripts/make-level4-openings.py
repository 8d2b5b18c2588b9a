#!/usr/bin/env python3
"""Makes the openings of Level 4's matches: three-stone openings near the centre that Level 4
itself values near even, none the same as another up to symmetry.

Usage: make-level4-openings.py ENGINE [--seed S] [--count N] [--nodes K] [--limit V]
                               [--spread R] [--candidates M] > scripts/level4-openings.txt

ENGINE is a menrak-engine binary, named in the header by --engine-label; the file in the tree
was made with the engine of d70ca94 (scripts/level4-match.sh --base d70ca94 --build-only
prints its path). Candidates are drawn
with a fixed seed: black's first stone on the centre, white's and black's second stone on
other points at most R from it in both directions (R = 3 by default). A candidate that is the
same as one drawn before, turned, mirrored or shifted, is passed over. Each candidate is
valued by Level 4's search at a fixed node count (so the values never depend on the machine)
from both sides: with white to move (white's value), then, after white's move found there,
with black to move (black's value). Odd and even depths lean different ways; the two values
are searches of consecutive plies, so an opening whose value depends on whose turn it is shows
up. A candidate is kept when both values lie within +-V, until N are kept.

The output is the file `match --openings` reads: a header of comments saying how it was made,
then for each opening a comment with its two values and white's move, and the opening's line,
each point x,y from the centre.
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
    parser.add_argument("--limit", type=int, default=150)
    parser.add_argument("--spread", type=int, default=3)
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
    print(f"# Openings for Level 4's matches, 19 x 19, each point x,y from the centre.")
    print(f"# Made by scripts/make-level4-openings.py ENGINE --seed {args.seed} "
          f"--count {args.count} --nodes {args.nodes} --limit {args.limit} "
          f"--spread {args.spread}")
    print(f"# with ENGINE the menrak-engine of {args.engine_label}; {len(seen)} distinct candidates of "
          f"{drawn} drawn, {len(kept)} kept.")
    print("# Before each opening: Level 4's value with white to move, white's move there, and")
    print("# the value with black to move after it, each for the side to move.")
    for stones, white, black, reply in kept:
        print(f"# white {white} at {reply[0]},{reply[1]}, then black {black}")
        print(", ".join(f"{x},{y}" for _, x, y in stones))


if __name__ == "__main__":
    main()
