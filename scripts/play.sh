#!/usr/bin/env bash
# Installs what is missing, builds (the `release` preset, build/release), and runs the game (in a
# window; without a display, the headless demo match).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/quorbel "$@"
