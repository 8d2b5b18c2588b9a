#!/usr/bin/env bash
# Installs what is missing, builds Menrak with its tests and runs the whole suite.
# Exits non-zero when anything fails. Extra arguments go to cmake's configure step
# (scripts/test.sh -DMENRAK_SANITIZE=ON builds with the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${MENRAK_BUILD_DIR:-build}"
scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
