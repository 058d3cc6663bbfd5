#!/usr/bin/env bash
# Installs the Debian packages Quorbel builds and tests with. Does nothing when all are
# present; uses sudo when not run as root. --web adds the browser build's compiler (emscripten)
# and the browser its tests run in (chromium).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgles-dev libegl-dev zlib1g-dev
  librecast-dev libtweeny-dev nlohmann-json3-dev libsqlite3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  clang libclang-rt-14-dev
)
[ "${1:-}" = "--web" ] && packages+=(emscripten chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
