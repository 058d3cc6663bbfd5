#!/usr/bin/env bash
# Installs what is missing, builds (the `release` preset, build/release), and runs the game (in a
# window; without a display, the headless demo match).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
# Quiet when there is nothing to build; the build's own progress and errors still show.
cmake --build --preset release -j "$(nproc)" | { grep -vE '^\[0/[0-9]+\] Re-checking globbed directories|^ninja: no work to do' || true; }
exec build/release/quorbel "$@"
