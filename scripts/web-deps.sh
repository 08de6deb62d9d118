#!/usr/bin/env bash
# Builds the libraries of the web page (SDL2 and its companions, FreeType,
# pugixml) for WebAssembly from Debian's own source packages, as static
# libraries. Each one goes into a cache folder outside the checkout, keyed by
# its Debian version, so that a machine builds it once.
#   scripts/web-deps.sh            -> prints the install prefix on the last line
# Environment: NIMBRAX_WEB_CACHE (default ~/.cache/nimbrax-web), JOBS.
set -euo pipefail

CACHE=${NIMBRAX_WEB_CACHE:-$HOME/.cache/nimbrax-web}
JOBS=${JOBS:-4}
APT="$CACHE/apt"
SRC="$CACHE/src"
mkdir -p "$APT/lists/partial" "$APT/archives/partial" "$SRC"

# Debian's emscripten needs acorn on node's module path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# A private deb-src list and apt state: the system's own lists stay untouched.
APT_OPTS=(-o "Dir::Etc::sourcelist=$APT/sources.list" -o "Dir::Etc::sourceparts=-"
  -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT" -o "Debug::NoLocking=1")
if [ ! -f "$APT/sources.list" ]; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src http://deb.debian.org/debian $codename main" >"$APT/sources.list"
fi

apt_updated=0
# The version of a source package in the private lists (updating them once).
source_version() {
  if [ $apt_updated -eq 0 ] && [ ! -f "$APT/updated" ]; then
    apt-get "${APT_OPTS[@]}" update -qq >&2
    touch "$APT/updated"
  fi
  apt_updated=1
  apt-cache "${APT_OPTS[@]}" showsrc "$1" | awk '/^Version:/ {print $2; exit}'
}

# Unpacks source package $1 at version $2 into $SRC/$1-$2 (fetching it once).
unpack() {
  local pkg=$1 ver=$2 dir="$SRC/$1-$2"
  if [ ! -d "$dir" ]; then
    local upstream=${ver#*:}
    upstream=${upstream%-*}
    if ! ls "$SRC/${pkg}_${upstream}"*.orig.tar.* >/dev/null 2>&1; then
      (cd "$SRC" && apt-get "${APT_OPTS[@]}" source --download-only -qq "$pkg=$ver" >&2)
    fi
    local dsc
    dsc=$(ls "$SRC/${pkg}_${ver#*:}.dsc")
    dpkg-source --no-check -x "$dsc" "$dir.part" >&2
    mv "$dir.part" "$dir"
  fi
  echo "$dir"
}

# Builds source package $1 with CMake options $3... into its own prefix; the
# prefix's stamp file names the version so a new Debian release rebuilds.
build() {
  local pkg=$1 sub=$2
  shift 2
  local ver
  ver=$(source_version "$pkg")
  [ -n "$ver" ] || { echo "web-deps: no source package $pkg" >&2; exit 1; }
  local stamp="$PREFIX/.built-$pkg"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$ver" ]; then return; fi
  local dir
  dir=$(unpack "$pkg" "$ver")
  echo "web-deps: building $pkg $ver for wasm" >&2
  local bdir="$CACHE/build/$pkg-$ver"
  rm -rf "$bdir"; mkdir -p "$CACHE/build"
  emcmake cmake -S "$dir/$sub" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$bdir.log" 2>&1 ||
    { tail -30 "$bdir.log" >&2; exit 1; }
  cmake --build "$bdir" -j "$JOBS" >>"$bdir.log" 2>&1 || { tail -30 "$bdir.log" >&2; exit 1; }
  cmake --install "$bdir" >>"$bdir.log" 2>&1 || { tail -30 "$bdir.log" >&2; exit 1; }
  echo "$ver" >"$stamp"
  rm -rf "$bdir"; mkdir -p "$CACHE/build"
}

# One prefix per emscripten version: objects of another compiler do not mix.
emver=$(emcc --version | awk 'NR == 1 {print $NF == "()" ? $(NF-1) : $NF}')
PREFIX="$CACHE/prefix-emcc-$emver"
mkdir -p "$PREFIX"

build libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build pugixml . -DPUGIXML_BUILD_TESTS=OFF
build freetype . -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-image . -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build libsdl2-ttf . -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -Dfreetype_DIR="$PREFIX/lib/cmake/freetype"
build libsdl2-mixer . -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

echo "$PREFIX"
