#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers on (the `test` preset, build/test) and the
# browser version (scripts/web.sh), and runs every test through CTest. Under CI (CI=true) a
# warning in our own code fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
jobs=$(nproc)
# The browser suite's packages (from its lock file) and the browser build, before the tests.
npm ci --no-audit --no-fund --prefix tests/browser >/dev/null
QB_JOBS=$jobs scripts/web.sh
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset test -DQB_WERROR="$werror" >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
