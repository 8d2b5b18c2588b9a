#!/usr/bin/env bash
# Plays menrak-engine against another protocol engine under a Gomoku tournament manager and sums
# up the games: score, game lengths, slowest answer.
#
# Usage: scripts/partner-match.sh MANAGER PARTNER ENGINE [OPTIONS]
#   MANAGER   the tournament manager's binary (it must take the options used below)
#   PARTNER   the other engine's binary (a pbrain-* program, with its own files beside it)
#   ENGINE    menrak-engine's binary
# Options:
#   --level L      Menrak's level (default 3)
#   --games N      games, colours swapped on each opening (default 20)
#   --tc SEC       seconds a move (default 1)
#   --openings F   openings, one a line as offsets from the centre (default
#                  scripts/partner-openings.txt)
#   --out DIR      where the SGF, the manager's output and the summary go (default
#                  match-L<level>-<tc>s in the current directory)
#   --boards       also write the positions of the lost games (see match-summary.py)
# The manager plays the games one after another; both engines get one thread and the manager's
# default memory.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[[ $# -ge 3 ]] || { sed -n '2,19p' "$0"; exit 2; }
manager="$(realpath "$1")"
partner="$(realpath "$2")"
engine="$(realpath "$3")"
shift 3
level=3 games=20 tc=1 openings="$here/partner-openings.txt" out="" boards=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --level) level="$2"; shift 2 ;;
    --games) games="$2"; shift 2 ;;
    --tc) tc="$2"; shift 2 ;;
    --openings) openings="$(realpath "$2")"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --boards) boards=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
out="${out:-match-L$level-${tc}s}"
mkdir -p "$out"
out="$(realpath "$out")"
rm -f "$out/games.sgf"

# The log of every line sent and received lands in the working directory.
cd "$out"
"$manager" -each tc="0/$tc" \
  -engine name="menrak-L$level" cmd="$engine --level $level" \
  -engine name=partner cmd="$partner" \
  -rule 0 -boardsize 19 -games "$games" -repeat \
  -openings file="$openings" order=sequential \
  -sgf "$out/games.sgf" -log | tee "$out/manager.txt"

summary_args=("$out/games.sgf" --engine "menrak-L$level")
[[ -n "$boards" ]] && summary_args+=(--boards "$out/boards")
python3 "$here/match-summary.py" "${summary_args[@]}" | tee "$out/summary.txt"
