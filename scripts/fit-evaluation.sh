#!/usr/bin/env bash
# Fits Level 4's evaluation: builds fit-evaluation (Release, without the windows) in build-fit,
# plays Level 4 against itself under each rule with the settings below and writes the weights
# fitted to the games' results to strong/fitted_weights.h, printing a report. Run by hand when
# the point codes or the search change; the build and the tests only use the header committed.
#
#   scripts/fit-evaluation.sh              the recorded run (about 12 minutes of one core)
#   scripts/fit-evaluation.sh --games 20   a quick try: 20 games per rule
#   ... --output FILE                      write FILE instead of strong/fitted_weights.h
set -euo pipefail
cd "$(dirname "$0")/.."

# The recorded settings: games per rule (every fourth free-style game on 20 x 20), the seed of
# the openings and node limits, the range of a game's node limit, and the fit's regulariser.
games=900
seed=1
min_nodes=1000
max_nodes=6000
large_every=4
move_limit=0
l2=0.1
output=strong/fitted_weights.h

while [[ $# -gt 0 ]]; do
    case "$1" in
        --games) games="$2"; shift 2 ;;
        --output) output="$2"; shift 2 ;;
        *) echo "usage: $0 [--games N] [--output FILE]" >&2; exit 2 ;;
    esac
done

build_dir="${MENRAK_FIT_BUILD_DIR:-build-fit}"
launcher=()
if command -v ccache > /dev/null; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENRAK_WINDOWS=OFF \
    -DMENRAK_TESTS=OFF "${launcher[@]}"
cmake --build "$build_dir" --target fit-evaluation

nice "$build_dir/tools/fit_evaluation/fit-evaluation" --games "$games" --seed "$seed" \
    --min-nodes "$min_nodes" --max-nodes "$max_nodes" --large-every "$large_every" \
    --move-limit "$move_limit" --l2 "$l2" --output "$output"
