#!/usr/bin/env bash
# Builds the browser build's libraries with Emscripten, once per machine, into the user's
# cache folder (never into the project's tree):
#   $QB_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/quorbel-web)
#     sources/   Debian's source packages, fetched with a private apt list (no root needed)
#     build/     one build folder per library
#     prefix/    headers and static libraries the game links (include/, lib/)
#     stamps/    one file per finished library; delete one to build that library again
# SDL2, SDL2_ttf with FreeType, SDL2_mixer (no codecs: our clips are made in code) and SQLite
# come from Debian's source packages; GLM, Tweeny and nlohmann-json are header-only and come
# from Debian's header packages (linked into prefix/include). Recast/Detour/DetourCrowd and zlib
# are compiled by the game's own build from the folders it is given.
#
# Usage: cmake/web/build_deps.sh        (prints the prefix on its last line)
set -euo pipefail

cache=${QB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorbel-web}
jobs=${QB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$cache"/{sources,build,prefix/include,prefix/lib,stamps}
prefix=$cache/prefix
stamps=$cache/stamps

# The versions Debian's binary packages of this release hold.
declare -A debsrc=(
  [sdl2]=libsdl2 [ttf]=libsdl2-ttf [mixer]=libsdl2-mixer [freetype]=freetype [sqlite]=sqlite3
)

say() { echo "web deps: $*" >&2; }

fetch_sources() {
  [ -f "$stamps/sources" ] && return
  local apt=$cache/apt
  mkdir -p "$apt"/{lists/partial,cache/archives/partial,parts}
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  {
    echo "deb-src http://deb.debian.org/debian $suite main"
    echo "deb-src http://deb.debian.org/debian $suite-updates main"
    echo "deb-src http://deb.debian.org/debian-security $suite-security main"
  } >"$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
              -o APT::Sandbox::User=root -qq)
  say "fetching Debian's source packages"
  apt-get "${opts[@]}" update
  (cd "$cache/sources" && apt-get "${opts[@]}" source --download-only "${debsrc[@]}")
  touch "$stamps/sources"
}

# Unpacks a source package's upstream tarball; prints the folder.
unpack() {
  local pkg=$1 tarball dir
  tarball=$(ls "$cache/sources/${pkg}_"*.orig.tar.* | head -n1)
  dir=$cache/build/$pkg-src
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    tar xf "$tarball" -C "$dir" --strip-components=1
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake library into the prefix.
cmake_dep() {
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$cache/build/$name" -j "$jobs" >/dev/null
  cmake --install "$cache/build/$name" >/dev/null
  touch "$stamps/$name"
}

build_sdl2() {
  [ -f "$stamps/sdl2" ] && return
  say "SDL2"
  cmake_dep sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
}

build_freetype() {
  [ -f "$stamps/freetype" ] && return
  say "FreeType"
  local src
  src=$(unpack freetype)
  # No gzip-packed fonts: FreeType's own copy of zlib would clash with the game's zlib.
  sed -i 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* #undef FT_CONFIG_OPTION_USE_ZLIB */|' "$src/include/freetype/config/ftoption.h"
  cmake_dep freetype "$src" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL2_ttf and SDL2_mixer are a few C files each: compiled directly, without their build
# systems' searches for optional libraries we do not use.
build_ttf() {
  [ -f "$stamps/ttf" ] && return
  say "SDL2_ttf"
  local src out=$cache/build/ttf
  src=$(unpack libsdl2-ttf)
  mkdir -p "$out"
  emcc -O2 -c "$src/SDL_ttf.c" -o "$out/SDL_ttf.o" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
    -DTTF_USE_HARFBUZZ=0
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$out/SDL_ttf.o"
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
  touch "$stamps/ttf"
}

build_mixer() {
  [ -f "$stamps/mixer" ] && return
  say "SDL2_mixer"
  local src out=$cache/build/mixer f objs=()
  src=$(unpack libsdl2-mixer)
  mkdir -p "$out"
  for f in mixer music effect_position effect_stereoreverse effects_internal utils codecs/load_aiff \
           codecs/load_voc codecs/music_wav codecs/mp3utils; do
    emcc -O2 -c "$src/src/$f.c" -o "$out/$(basename "$f").o" -I"$prefix/include/SDL2" -I"$src/include" \
      -I"$src/src" -I"$src/src/codecs" -DMUSIC_WAV
    objs+=("$out/$(basename "$f").o")
  done
  rm -f "$prefix/lib/libSDL2_mixer.a"
  emar rcs "$prefix/lib/libSDL2_mixer.a" "${objs[@]}"
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
  touch "$stamps/mixer"
}

# SQLite's upstream tree makes its one-file form with its own tools (host compiler and tclsh).
build_sqlite() {
  [ -f "$stamps/sqlite" ] && return
  say "SQLite"
  local src out=$cache/build/sqlite
  src=$(unpack sqlite3)
  mkdir -p "$out"
  (cd "$out" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$prefix/include/"
  touch "$stamps/sqlite"
}

link_headers() {
  local h
  for h in glm nlohmann tweeny; do
    [ -d "/usr/include/$h" ] || { say "missing /usr/include/$h (Debian's header package)"; exit 1; }
    ln -sfn "/usr/include/$h" "$prefix/include/$h"
  done
}

fetch_sources
build_sdl2
build_freetype
build_ttf
build_mixer
build_sqlite
link_headers
echo "$prefix"
