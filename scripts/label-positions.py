#!/usr/bin/env python3
"""Positions of recorded games, each with the value another engine gives it.

Usage: label-positions.py --engine CMD [--time-ms MS | --nodes N] [--jobs N] SGF... > values.txt

Reads the games of the SGF files (one or more games a file, as our referee and the public
manager write them), takes every position of a game from its fourth stone to its last move,
drops the ones met before, and asks the engine (a program speaking the brain protocol, for
example a strong engine that answers with analysis lines) for each: `START size`, the rule,
`INFO timeout_turn MS`, `INFO show_detail 1` and the position as `BOARD`, its stones marked as
the side to move's (1) and the other's (2). With `--nodes N` the engine is told `INFO MAX_NODE
N` and a minute a move instead, so that its values do not depend on the machine's load. The value
is the last `Eval` its analysis lines printed, for the side to move; a win it found (`+M7`) is
written `win`, a loss (`-M4`) `loss`. Lines are written in the order of the positions as soon as
all before them are valued, so a long run stopped early keeps what it has.

One line a position: `size rule value x,y x,y ...`, the stones in the order played, black
first, so the side to move is black when their number is even. The fit tool reads these lines
(`fit-evaluation --values FILE`). The values are data made by the engine outside this
repository: its code is not ours, only the numbers it printed.
"""

import argparse
import re
import subprocess
import sys
import threading

SGF_GAME = re.compile(r"\(;(.*?)\)", re.S)
SGF_SIZE = re.compile(r"SZ\[(\d+)\]")
SGF_RULE = re.compile(r"RU\[(\d+)\]|rule (\d+)")
SGF_MOVE = re.compile(r";([BW])\[([a-z])([a-z])\]")
EVAL = re.compile(r"\| Eval ([-+]?M?\d+)")
FIRST_POSITION = 3  # stones on the board in the first position taken: openings have three


def games(text):
    """The games of an SGF text: (size, rule, [(x, y), ...]) each."""
    for body in SGF_GAME.findall(text):
        size = SGF_SIZE.search(body)
        rule = SGF_RULE.search(body)
        moves = [(ord(x) - ord("a"), ord(y) - ord("a")) for _, x, y in SGF_MOVE.findall(body)]
        if size and moves:
            rule_number = int(next(g for g in rule.groups() if g)) if rule else 0
            yield int(size.group(1)), rule_number, moves


def positions(paths):
    """Every position of the games, once: (size, rule, stones)."""
    seen = set()
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        for size, rule, moves in games(text):
            for count in range(FIRST_POSITION, len(moves)):
                stones = moves[:count]
                key = (size, rule, frozenset(stones[0::2]), frozenset(stones[1::2]))
                if key not in seen:
                    seen.add(key)
                    yield size, rule, stones


def value_of(answer_lines):
    """The last value the analysis lines gave: a number, `win` or `loss`; None without one."""
    value = None
    for line in answer_lines:
        match = EVAL.search(line)
        if match:
            text = match.group(1)
            if "M" in text:
                value = "loss" if text.startswith("-") else "win"
            else:
                value = str(int(text))
    return value


class Engine:
    """One engine process, asked one position after another."""

    def __init__(self, command, time_ms, nodes=None):
        self.process = subprocess.Popen(
            command, shell=True, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            bufsize=1)
        self.time_ms = time_ms
        self.nodes = nodes

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def read(self):
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the engine ended")
        return line.strip()

    def value(self, size, rule, stones):
        self.send(f"START {size}")
        while not self.read().startswith("OK"):
            pass
        self.send(f"INFO rule {rule}")
        if self.nodes:
            self.send(f"INFO MAX_NODE {self.nodes}")
            self.send("INFO timeout_turn 60000")
        else:
            self.send(f"INFO timeout_turn {self.time_ms}")
        self.send("INFO show_detail 1")
        self.send("BOARD")
        mover = len(stones) % 2
        for index, (x, y) in enumerate(stones):
            self.send(f"{x},{y},{1 if index % 2 == mover else 2}")
        self.send("DONE")
        lines = []
        while True:
            line = self.read()
            if not line.startswith(("MESSAGE", "DEBUG", "INFO")):
                return value_of(lines)
            lines.append(line)

    def close(self):
        self.send("END")
        self.process.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--engine", required=True, help="the engine's command")
    parser.add_argument("--time-ms", type=int, default=40, help="the engine's time a position")
    parser.add_argument("--nodes", type=int, help="the engine's positions a position instead")
    parser.add_argument("--jobs", type=int, default=1, help="engines asked at the same time")
    parser.add_argument("sgf", nargs="+")
    args = parser.parse_args()

    work = list(positions(args.sgf))
    lines = [None] * len(work)
    done = [False] * len(work)
    next_index = [0]
    written = [0]
    lock = threading.Lock()

    def ask():
        engine = Engine(args.engine, args.time_ms, args.nodes)
        while True:
            with lock:
                index = next_index[0]
                next_index[0] += 1
            if index >= len(work):
                break
            size, rule, stones = work[index]
            value = engine.value(size, rule, stones)
            with lock:
                if value is not None:
                    moves = " ".join(f"{x},{y}" for x, y in stones)
                    lines[index] = f"{size} {rule} {value} {moves}"
                done[index] = True
                while written[0] < len(work) and done[written[0]]:
                    if lines[written[0]]:
                        print(lines[written[0]], flush=True)
                    written[0] += 1
            if index % 500 == 0:
                print(f"{index} of {len(work)}", file=sys.stderr)
        engine.close()

    workers = [threading.Thread(target=ask) for _ in range(args.jobs)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()


if __name__ == "__main__":
    main()
