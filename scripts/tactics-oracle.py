#!/usr/bin/env python3
"""Works out and checks the answers of tactics positions with another protocol engine.

Usage:
  tactics-oracle.py scan PARTNER BOARD SIDE [--nodes N] [--long-nodes N] [--radius R]
  tactics-oracle.py verify PARTNER SETDIR [--nodes N] [--long-nodes N] [--only NAME...]
  tactics-oracle.py walk PARTNER GAMES.sgf GAME [--nodes N]
  tactics-oracle.py position GAMES.sgf GAME MOVES
  tactics-oracle.py openings PARTNER OPENINGS [--nodes N]

Every question is asked with a node limit and an emptied table (INFO max_node, YXHASHCLEAR),
so that the answers do not depend on the machine's load.

PARTNER is a Gomoku protocol engine that prints its evaluation in MESSAGE lines as
"ev <value>", a won position as "+M<plies>" and a lost one as "-M<plies>" (a strong engine
set up for such messages). BOARD is a board file (19 lines of 19 characters, the top row
first, '.' empty, 'x' black, 'o' white); SIDE is black or white, the side to move.

scan tries every empty point within R (default 2) of a stone for the side to move and asks
the partner, searching N nodes (default 200000), about the position after it with the
opponent to move: a point after which the opponent is lost wins, one after which the
opponent wins loses, any other holds. A point left open is asked again with --long-nodes
(default 2000000) when the opponent then stands badly or when at most 12 points are open.
It prints the three sets, points written x,y (column, row from 0).

verify reads SETDIR/set.txt, one position a line:
  <name> <black|white> <kind> <answer> [<answer>...]
('#' starts a comment line) and checks each position SETDIR/<name>.txt:
  five    the answers are exactly the points where the side to move makes five, and the
          partner plays one of them;
  block   the side to move has no five, the answers are exactly the points where the
          opponent would make five, and the partner plays one of them;
  win     the partner, searching --long-nodes on the position, finds a won game; it finds the
          opponent lost after every answer (N nodes, or --long-nodes when N do not do), and
          after no other point within R of a stone with N nodes;
  defend  the partner finds no winning point for the side to move (N nodes), finds the
          opponent winning after every point that is not an answer (N nodes, or --long-nodes)
          and after no answer with --long-nodes; and some point loses.
Only forced lines the partner finds count, so an answer is never taken on the partner's
silence alone, except that a defence it cannot break is taken to hold.
The stone counts must fit the side to move (black moves first). It prints one line a
position and ends with status 1 if any position fails.

walk goes through game GAME (its number GN) of an SGF file written by a tournament manager
and prints, before each move, the side to move, the partner's value of the position for it
(searching N nodes) and the move played: where a lost game turned. position prints the board
after the first MOVES moves of that game, ready for a board file.

openings reads an openings file as tournament managers take it (one opening a line, moves
"x,y" as offsets from the centre, black first) and prints each opening with the partner's value
for the side to move after it (N nodes): an opening whose value is near 0 leaves the game open,
a large one decides it for one side before the engines play.
"""

import argparse
import os
import re
import subprocess
import sys

SIZE = 19
DIRECTIONS = ((1, 0), (0, 1), (1, 1), (1, -1))
MOVE_LINE = re.compile(r"^\d+,\d+$")
EVAL = re.compile(r"\bev (\S+)")


def read_board(path):
    with open(path) as f:
        rows = [line.rstrip("\r\n") for line in f if line.strip()]
    if len(rows) != SIZE or any(len(r) != SIZE or set(r) - set(".xo") for r in rows):
        raise ValueError(f"{path}: not 19 lines of 19 characters '.', 'x', 'o'")
    return [list(r) for r in rows]


def stones(board, mark):
    return [(x, y) for y in range(SIZE) for x in range(SIZE) if board[y][x] == mark]


def run_length(board, x, y, mark, dx, dy):
    n = 0
    x, y = x + dx, y + dy
    while 0 <= x < SIZE and 0 <= y < SIZE and board[y][x] == mark:
        n += 1
        x, y = x + dx, y + dy
    return n


def five_points(board, mark):
    """The empty points where mark would make five or more in a row."""
    points = set()
    for x, y in stones(board, "."):
        for dx, dy in DIRECTIONS:
            if (1 + run_length(board, x, y, mark, dx, dy) +
                    run_length(board, x, y, mark, -dx, -dy)) >= 5:
                points.add((x, y))
                break
    return points


def check_counts(board, side):
    blacks, whites = len(stones(board, "x")), len(stones(board, "o"))
    if side == "black" and blacks != whites:
        return f"black to move with {blacks} black and {whites} white stones"
    if side == "white" and blacks != whites + 1:
        return f"white to move with {blacks} black and {whites} white stones"
    return None


class Partner:
    """The other engine, kept running; each question is one BOARD command."""

    def __init__(self, path):
        path = os.path.abspath(path)
        self.proc = subprocess.Popen([path], cwd=os.path.dirname(path),
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.send("START 19")
        while self.proc.stdout.readline().strip() != "OK":
            pass
        self.send("INFO rule 0")
        self.send("INFO max_memory 367001600")
        self.send("INFO timeout_match 0")
        self.send("INFO timeout_turn 3600000")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def evaluate(self, board, mark, nodes):
        """The partner's value for mark to move after a search of about nodes nodes, started
        from an empty table so that the answer does not depend on earlier questions nor on the
        machine's load: ('won'|'lost', plies) or ('open', value)."""
        own = stones(board, mark)
        other = stones(board, "o" if mark == "x" else "x")
        first, second = (own, other) if len(own) == len(other) else (other, own)
        if len(first) != len(second) and len(first) != len(second) + 1:
            raise ValueError("stone counts do not fit the side to move")
        self.send("YXHASHCLEAR")
        self.send(f"INFO max_node {nodes}")
        self.send("BOARD")
        for i in range(len(first)):
            for group in (first, second):
                if i < len(group):
                    x, y = group[i]
                    self.send(f"{x},{y},{1 if group is own else 2}")
        self.send("DONE")
        value = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the partner ended")
            line = line.strip()
            m = EVAL.search(line)
            if m:
                value = m.group(1)
            if MOVE_LINE.match(line):
                self.last_move = tuple(int(v) for v in line.split(","))
                break
        if value is None:
            return ("open", 0)
        if value.startswith("+M"):
            return ("won", int(value[2:]) if value[2:].isdigit() else 0)
        if value.startswith("-M"):
            return ("lost", int(value[2:]) if value[2:].isdigit() else 0)
        return ("open", int(value))

    def close(self):
        self.send("END")
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def game_moves(sgf_path, number):
    with open(sgf_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for block in re.findall(r"\(;FF\[4\].*?\)", text, re.S):
        if re.search(r"GN\[(\d+)\]", block).group(1) == str(number):
            return [(ord(x) - ord("a"), ord(y) - ord("a"))
                    for x, y in re.findall(r";[BW]\[([a-z])([a-z])\]", block)]
    raise ValueError(f"no game {number} in {sgf_path}")


def board_after(moves):
    board = [["."] * SIZE for _ in range(SIZE)]
    for i, (x, y) in enumerate(moves):
        board[y][x] = "x" if i % 2 == 0 else "o"
    return board


def candidates(board, radius):
    near = set()
    for sx, sy in stones(board, "x") + stones(board, "o"):
        for y in range(max(0, sy - radius), min(SIZE, sy + radius + 1)):
            for x in range(max(0, sx - radius), min(SIZE, sx + radius + 1)):
                if board[y][x] == ".":
                    near.add((x, y))
    return sorted(near, key=lambda p: (p[1], p[0]))


def after(board, point, mark):
    copy = [row[:] for row in board]
    copy[point[1]][point[0]] = mark
    return copy


def scan(partner, board, mark, nodes, radius, long_nodes):
    """Splits the candidate points of mark into those that win, hold and lose.

    A point the first look leaves open is looked at again with long_nodes when the opponent
    then stands badly, or when few points are left open (those are the answers of a defence)."""
    opponent = "o" if mark == "x" else "x"
    wins, holds, loses = set(), set(), set()
    open_points = {}
    for point in candidates(board, radius):
        state, value = partner.evaluate(after(board, point, mark), opponent, nodes)
        if state == "open":
            open_points[point] = value
        else:
            (wins if state == "lost" else loses).add(point)
    for point, value in sorted(open_points.items()):
        if value <= -400 or len(open_points) <= 12:
            state, _ = partner.evaluate(after(board, point, mark), opponent, long_nodes)
        else:
            state = "open"
        {"lost": wins, "won": loses, "open": holds}[state].add(point)
    return wins, holds, loses


def opening_board(line):
    """The board after an opening line of offsets from the centre, black first."""
    values = [int(v) for v in line.replace(",", " ").split()]
    centre = SIZE // 2
    return board_after([(centre + values[i], centre + values[i + 1])
                        for i in range(0, len(values) - 1, 2)])


def text(points):
    return " ".join(f"{x},{y}" for x, y in sorted(points)) or "-"


def parse_points(words):
    return {tuple(int(v) for v in w.split(",")) for w in words}


def verify_one(partner, setdir, line, args):
    """(True, what was found) or (False, what is wrong)."""
    name, side, kind, *answers = line.split()
    board = read_board(os.path.join(setdir, name + ".txt"))
    fault = check_counts(board, side)
    if fault:
        return False, fault
    answers = parse_points(answers)
    if any(board[y][x] != "." for x, y in answers):
        return False, "an answer is not an empty point"
    mark = "x" if side == "black" else "o"
    opponent = "o" if mark == "x" else "x"
    own_fives = five_points(board, mark)
    if kind in ("five", "block"):
        partner.evaluate(board, mark, args.nodes)
        if partner.last_move not in answers:
            return False, f"the partner plays {text([partner.last_move])}"
    if kind == "five":
        if own_fives and own_fives == answers:
            return True, "as listed"
        return False, f"fives at {text(own_fives)}"
    if own_fives:
        return False, f"the side to move has a five at {text(own_fives)}"
    if kind == "block":
        threats = five_points(board, opponent)
        if threats and threats == answers:
            return True, "as listed"
        return False, f"fours to block at {text(threats)}"
    if kind not in ("win", "defend"):
        return False, f"unknown kind {kind}"
    if five_points(board, opponent):
        return False, "the opponent has a four: that is a block position"
    # Only what the partner proves counts: a point is a win or a loss when it finds the five at
    # the end of a forced line; "holds" means it found none, which a longer look may change.
    def proven(point, nodes):
        return partner.evaluate(after(board, point, mark), opponent, nodes)[0]

    first = {p: proven(p, args.nodes) for p in candidates(board, args.radius)}
    if kind == "win":
        state, plies = partner.evaluate(board, mark, args.long_nodes)
        if state != "won":
            return False, f"the partner finds no win ({state})"
        unlisted = {p for p, v in first.items() if v == "lost"} - answers
        if unlisted:
            return False, f"also winning: {text(unlisted)}"
        unproven = {p for p in answers if first.get(p) != "lost" and
                    proven(p, args.long_nodes) != "lost"}
        if unproven:
            return False, f"no win found after {text(unproven)}"
        return True, f"won in {plies} plies"
    if any(v == "lost" for v in first.values()):
        return False, f"the side to move wins at {text(p for p, v in first.items() if v == 'lost')}"
    losing = {p for p, v in first.items() if v == "won"}
    if not losing:
        return False, "no point loses"
    losing_listed = {p for p in answers if p in losing or proven(p, args.long_nodes) == "won"}
    if losing_listed:
        return False, f"listed but losing: {text(losing_listed)}"
    unlisted = {p for p, v in first.items() if v == "open" and p not in answers and
                proven(p, args.long_nodes) != "won"}
    if unlisted:
        return False, f"not listed but no loss found: {text(unlisted)}"
    return True, f"{len(first) - len(answers)} points lose"


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    p_scan = sub.add_parser("scan")
    p_scan.add_argument("partner")
    p_scan.add_argument("board")
    p_scan.add_argument("side", choices=("black", "white"))
    p_verify = sub.add_parser("verify")
    p_verify.add_argument("partner")
    p_verify.add_argument("setdir")
    p_verify.add_argument("--only", nargs="*")
    p_walk = sub.add_parser("walk")
    p_walk.add_argument("partner")
    p_walk.add_argument("sgf")
    p_walk.add_argument("game", type=int)
    p_position = sub.add_parser("position")
    p_position.add_argument("sgf")
    p_position.add_argument("game", type=int)
    p_position.add_argument("moves", type=int)
    p_openings = sub.add_parser("openings")
    p_openings.add_argument("partner")
    p_openings.add_argument("openings")
    for p in (p_scan, p_verify, p_walk, p_openings):
        p.add_argument("--nodes", type=int, default=200000)
        p.add_argument("--radius", type=int, default=2)
        p.add_argument("--long-nodes", type=int, default=2000000)
    args = parser.parse_args()

    if args.command == "position":
        board = board_after(game_moves(args.sgf, args.game)[:args.moves])
        print("\n".join("".join(row) for row in board))
        return
    partner = Partner(args.partner)
    try:
        if args.command == "scan":
            board = read_board(args.board)
            fault = check_counts(board, args.side)
            if fault:
                sys.exit(fault)
            mark = "x" if args.side == "black" else "o"
            opponent = "o" if mark == "x" else "x"
            print("fives:", text(five_points(board, mark)))
            print("opponent's fives:", text(five_points(board, opponent)))
            print("position:", *partner.evaluate(board, mark, args.long_nodes))
            wins, holds, loses = scan(partner, board, mark, args.nodes, args.radius,
                                      args.long_nodes)
            print("wins:", text(wins))
            print("holds:", text(holds))
            print("loses:", len(loses))
            return
        if args.command == "walk":
            moves = game_moves(args.sgf, args.game)
            for i, (x, y) in enumerate(moves):
                mark = "x" if i % 2 == 0 else "o"
                state, value = partner.evaluate(board_after(moves[:i]), mark, args.nodes)
                side = "black" if mark == "x" else "white"
                print(f"{i:3} {side} to move: {state} {value}, played {x},{y}", flush=True)
            return
        if args.command == "openings":
            with open(args.openings) as f:
                for line in f:
                    line = line.strip()
                    if not line:
                        continue
                    board = opening_board(line)
                    black = len(stones(board, "x"))
                    mark = "x" if black == len(stones(board, "o")) else "o"
                    side = "black" if mark == "x" else "white"
                    state, value = partner.evaluate(board, mark, args.nodes)
                    print(f"{line} | {side} to move: {state} {value}", flush=True)
            return
        failed = 0
        with open(os.path.join(args.setdir, "set.txt")) as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                name = line.split()[0]
                if args.only and name not in args.only:
                    continue
                ok, result = verify_one(partner, args.setdir, line, args)
                print(f"{'ok  ' if ok else 'FAIL'} {name}: {result}", flush=True)
                failed += not ok
        sys.exit(1 if failed else 0)
    finally:
        partner.close()


if __name__ == "__main__":
    main()
