#!/usr/bin/env bash
# Builds Quorbel for the browser into build/web/site: the page, its script, the module and the
# packed data (data/ and the font). Installs what it needs (Debian's emscripten), builds the
# libraries once per machine into the user's cache folder (see cmake/web/build_deps.sh), then
# builds again only what changed. Serve the folder with scripts/serve.sh.
#
# Recast/Detour/DetourCrowd and zlib are compiled from the folders in QB_RECAST_SOURCE_DIR and
# QB_ZLIB_SOURCE_DIR, or from ../shared/third_party where that exists; without either they are
# fetched from upstream at the versions Debian holds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${QB_JOBS:-$(nproc)}
prefix=$(QB_JOBS=$jobs cmake/web/build_deps.sh | tail -n1)

recast=${QB_RECAST_SOURCE_DIR:-}
zlib=${QB_ZLIB_SOURCE_DIR:-}
for third in ../shared/third_party ../../shared/third_party; do
  [ -z "$recast" ] && [ -d "$third/recastnavigation" ] && recast=$(cd "$third/recastnavigation" && pwd)
  [ -z "$zlib" ] && [ -d "$third/zlib" ] && zlib=$(cd "$third/zlib" && pwd)
done

build=${QB_WEB_BUILD:-build/web}
if [ ! -f "$build/build.ninja" ] || [ "${QB_WEB_RECONFIGURE:-0}" = 1 ]; then
  emcmake cmake -S cmake/web -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQB_WEB_PREFIX="$prefix" \
    -DQB_RECAST_SOURCE_DIR="$recast" -DQB_ZLIB_SOURCE_DIR="$zlib" >/dev/null
fi
cmake --build "$build" -j "$jobs"

# The download as a browser gets it from scripts/serve.sh (gzip).
site=$build/site
total=0
for f in quorbel.js quorbel.wasm quorbel.data; do
  n=$(gzip -6c "$site/$f" | wc -c)
  total=$((total + n))
  printf '  %-14s %6d KB gzip\n' "$f" $((n / 1024))
done
awk -v s="$site" -v t="$total" 'BEGIN { printf "Quorbel for the browser: %s (download %.2f MB gzip, budget 6 MB)\n", s, t / 1048576 }'
