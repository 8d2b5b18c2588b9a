#!/usr/bin/env bash
# Fails when a C++ source or header of the project is not formatted as the .clang-format at the
# root says, and names what clang-format would change.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
