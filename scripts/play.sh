#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game (in a window; without a display, the
# headless demo match).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQB_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/quorbel "$@"
