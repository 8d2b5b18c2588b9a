#!/usr/bin/env bash
# Installs what is missing, builds Menrak and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build
if [ -x build/app/menrak ]; then
    exec build/app/menrak "$@"
fi
# Until the windows are built, the headless engine chooses a move on a sample position.
exec build/engine/menrak-engine search --seed 1 --depth 3 --board samples/opening.txt
