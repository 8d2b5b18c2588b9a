#!/usr/bin/env python3
"""Sums up the games of an SGF file written by a Gomoku tournament manager.

Usage: match-summary.py GAMES.sgf [--engine NAME] [--boards DIR]

Prints one line a game (players, result, reason, moves in the game, moves after the opening),
then for the engine NAME (default: the first black player) its score, the lengths of its games
and the slowest answer of each player with the game and move it was in. Moves carry their
thinking time as a comment "C[123ms]"; opening stones carry "C[opening move]".

With --boards DIR, the position before each move of the losing side in its lost games is
written as a board file (19 lines of 19 characters, '.', 'x' black, 'o' white), named
g<game>_m<move>.txt, for picking the decisive moments.
"""

import argparse
import os
import re
import sys

GAME_RE = re.compile(r"\(;FF\[4\].*?\)", re.S)
PROP_RE = re.compile(r"(PB|PW|RE|TE|GN|SZ)\[([^\]]*)\]")
MOVE_RE = re.compile(r";([BW])\[([a-z])([a-z])\]C\[([^\]]*)\]")


def parse(text):
    games = []
    for block in GAME_RE.findall(text):
        props = dict(PROP_RE.findall(block))
        moves = []
        for colour, x, y, comment in MOVE_RE.findall(block):
            ms = None
            m = re.fullmatch(r"(-?\d+)ms", comment)
            if m:
                ms = int(m.group(1))
            moves.append((colour, ord(x) - ord("a"), ord(y) - ord("a"), ms))
        games.append((props, moves))
    return games


def winner(props):
    result = props.get("RE", "")
    if result.startswith("B+"):
        return props["PB"]
    if result.startswith("W+"):
        return props["PW"]
    return None


def board_text(moves, size):
    grid = [["." for _ in range(size)] for _ in range(size)]
    for colour, x, y, _ in moves:
        grid[y][x] = "x" if colour == "B" else "o"
    return "".join("".join(row) + "\n" for row in grid)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sgf")
    parser.add_argument("--engine")
    parser.add_argument("--boards")
    args = parser.parse_args()

    with open(args.sgf, encoding="utf-8", errors="replace") as f:
        games = parse(f.read())
    if not games:
        sys.exit("no games in " + args.sgf)
    engine = args.engine or games[0][0]["PB"]

    wins = losses = draws = 0
    lengths = {"win": [], "loss": [], "draw": []}
    slowest = {}
    for props, moves in games:
        gn = props.get("GN", "?")
        played = [m for m in moves if m[3] is not None]
        won_by = winner(props)
        print(f"game {gn}: {props['PB']} (black) - {props['PW']} (white): "
              f"{props.get('RE', '?')} {props.get('TE', '')}, {len(moves)} moves, "
              f"{len(played)} after the opening")
        if engine not in (props["PB"], props["PW"]):
            continue
        if won_by is None:
            draws += 1
            lengths["draw"].append(len(moves))
        elif won_by == engine:
            wins += 1
            lengths["win"].append(len(moves))
        else:
            losses += 1
            lengths["loss"].append(len(moves))
        for i, (colour, x, y, ms) in enumerate(moves):
            if ms is None:
                continue
            name = props["PB"] if colour == "B" else props["PW"]
            if name not in slowest or ms > slowest[name][0]:
                slowest[name] = (ms, gn, i + 1, x, y)
        if args.boards and won_by is not None and won_by != engine:
            os.makedirs(args.boards, exist_ok=True)
            colour = "B" if props["PB"] == engine else "W"
            size = int(props.get("SZ", "19"))
            for i, move in enumerate(moves):
                if move[0] == colour and move[3] is not None:
                    path = os.path.join(args.boards, f"g{gn}_m{i + 1}.txt")
                    with open(path, "w") as out:
                        out.write(board_text(moves[:i], size))

    total = wins + losses + draws
    print(f"\n{engine}: {total} games, {wins} won, {draws} drawn, {losses} lost "
          f"(score {wins + draws / 2:g}/{total})")
    for kind in ("win", "loss", "draw"):
        if lengths[kind]:
            values = sorted(lengths[kind])
            print(f"  moves in games {kind}: min {values[0]}, max {values[-1]}, "
                  f"all {values}")
    for name, (ms, gn, move, x, y) in sorted(slowest.items()):
        print(f"  slowest answer of {name}: {ms} ms (game {gn}, move {move}, {x},{y})")


if __name__ == "__main__":
    main()
