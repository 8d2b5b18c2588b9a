#!/usr/bin/env bash
# Measures a change of Level 4: plays the new engine against an earlier one on a file of openings,
# each opening with both colours, and prints the score with its Elo difference and error margin.
#
# Usage: scripts/level4-match.sh --base REV_OR_BINARY [OPTIONS]
#   --base B       the engine to measure against: a git revision of this repository (its
#                  menrak-engine is built once into the cache below and reused) or a binary
# Options:
#   --new BINARY   the engine measured (default build/engine/menrak-engine of this tree)
#   --games N      play the first N / 2 openings of the file, N even (default: all of them)
#   --tc-ms MS     milliseconds a move, told to both engines (default 200)
#   --openings F   openings, one a line as offsets from the centre (default
#                  scripts/level4-openings.txt)
#   --out DIR      where the games, the referee's output and the summary go (default
#                  level4-match-<date>-<time> in the current directory)
#   --rule R       0 free-style (default), 1 standard, 4 renju
#   --size N       the board is N x N (default 19)
#   --label TEXT   what the change is, for the summary line (default: this tree's revision,
#                  "+changes" when it has some, or the name of the --new binary)
#   --build-only   build the base (when a revision) and print its binary's path, play nothing
# Engines built from revisions are kept in ${XDG_CACHE_HOME:-~/.cache}/menrak/engines/<sha>/.
# The referee is the new engine's own `match` command; both engines play Level 4, the default of
# the protocol mode. The new binary is copied into DIR first, so a rebuild during the match
# changes nothing.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(realpath "$here/..")"
usage() { sed -n '2,24p' "$0"; exit 2; }

base="" new="$root/build/engine/menrak-engine" games="" tc_ms=200
openings="$here/level4-openings.txt" out="" rule=0 size=19 label="" build_only=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --base) base="$2"; shift 2 ;;
    --new) new="$2"; shift 2 ;;
    --games) games="$2"; shift 2 ;;
    --tc-ms) tc_ms="$2"; shift 2 ;;
    --openings) openings="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --rule) rule="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --label) label="$2"; shift 2 ;;
    --build-only) build_only=1; shift ;;
    -h|--help) usage ;;
    *) echo "level4-match: unknown option $1" >&2; usage ;;
  esac
done
[[ -n "$base" ]] || { echo "level4-match: --base is needed" >&2; usage; }

# Builds menrak-engine of a revision in a copy of its files under the cache and prints the
# binary's path; a binary built before is reused.
build_revision() {
  local sha dir src
  sha="$(git -C "$root" rev-parse --verify --quiet "$1^{commit}")" ||
    { echo "level4-match: $1 is neither a binary nor a revision" >&2; exit 2; }
  dir="${XDG_CACHE_HOME:-$HOME/.cache}/menrak/engines/$sha"
  if [[ ! -x "$dir/menrak-engine" ]]; then
    mkdir -p "$dir"
    src="$(mktemp -d "$dir/src.XXXXXX")"
    echo "level4-match: building menrak-engine of $sha in $src" >&2
    git -C "$root" archive "$sha" | tar -x -C "$src"
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # With the build inside the copy as in a work tree, and paths hashed relative to the copy,
    # files compiled before in any work tree are found in the compiler cache.
    export CCACHE_BASEDIR="$src"
    nice cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DMENRAK_WINDOWS=OFF -DMENRAK_TESTS=OFF "${launcher[@]}" >&2
    nice cmake --build "$src/build" --target menrak-engine >&2
    # Renamed into place whole, so that a match started meanwhile never finds half a binary.
    cp "$src/build/engine/menrak-engine" "$src/menrak-engine"
    mv "$src/menrak-engine" "$dir/menrak-engine"
    rm -rf "$src"
  fi
  echo "$dir/menrak-engine"
}

# What is wrong with the options is said before anything is built.
if [[ -z "$build_only" ]]; then
  [[ -x "$new" ]] || { echo "level4-match: no engine at $new (build it first)" >&2; exit 2; }
  [[ -f "$openings" ]] || { echo "level4-match: no openings file $openings" >&2; exit 2; }
  available=$(($(grep -cv '^[[:space:]]*\(#\|$\)' "$openings") * 2))
  games="${games:-$available}"
  if ! [[ "$games" =~ ^[1-9][0-9]*$ ]] || ((games % 2 != 0 || games > available)); then
    echo "level4-match: --games must be even and at most $available (two a line of $openings)" >&2
    exit 2
  fi
fi

if [[ -f "$base" && -x "$base" ]]; then
  base_bin="$(realpath "$base")"
  base_name="$(basename "$base")"
else
  base_bin="$(build_revision "$base")"
  base_name="$(git -C "$root" rev-parse --short "$base^{commit}")"
fi
if [[ -n "$build_only" ]]; then
  echo "$base_bin"
  exit 0
fi
if [[ -z "$label" && "$(realpath "$new")" == "$root/build/engine/menrak-engine" ]]; then
  label="$(git -C "$root" rev-parse --short HEAD)"
  [[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ]] || label="$label+changes"
fi
label="${label:-$(basename "$new")}"

out="${out:-level4-match-$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$out"
out="$(realpath "$out")"
cp "$new" "$out/new-engine"
cp "$base_bin" "$out/base-engine"
# The openings played: the first games / 2 of the file.
grep -v '^[[:space:]]*\(#\|$\)' "$openings" | head -n $((games / 2)) >"$out/openings.txt"

{
  echo "new:  $label, $new (sha256 $(sha256sum "$out/new-engine" | cut -c1-12))"
  echo "base: $base_name, $base_bin (sha256 $(sha256sum "$out/base-engine" | cut -c1-12))"
  echo "games: $games on $(basename "$openings"), $tc_ms ms a move, rule $rule, $size x $size"
} | tee "$out/setup.txt"

"$out/new-engine" match --black "$out/new-engine" --white "$out/base-engine" \
  --openings "$out/openings.txt" --timeout-turn "$tc_ms" --rule "$rule" --size "$size" \
  --record "$out/games" >"$out/match.txt" || echo "level4-match: the referee exited with $?" >&2
last="$(tail -n 1 "$out/match.txt")"
result='^games=([0-9]+) engine1=([0-9]+) engine2=([0-9]+) draws=([0-9]+) errors=([0-9]+)$'
if ! [[ "$last" =~ $result ]]; then
  echo "level4-match: the referee printed no result; see $out/match.txt" >&2
  exit 1
fi
python3 "$here/match-elo.py" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}" "${BASH_REMATCH[4]}" \
  --errors "${BASH_REMATCH[5]}" --label "$label vs $base_name, $tc_ms ms" | tee "$out/summary.txt"
echo "games, referee output and this summary: $out"
