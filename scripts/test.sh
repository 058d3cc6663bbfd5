#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers on (and the browser version), and runs
# every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
jobs=$(nproc)
# The browser suite's packages (from its lock file) and the browser build, before the tests.
npm ci --no-audit --no-fund --prefix tests/browser >/dev/null
QB_JOBS=$jobs scripts/web.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON -DQB_BENCH=OFF >/dev/null
cmake --build build/test -j "$jobs"
cd build/test
ctest --output-on-failure -j "$jobs"
