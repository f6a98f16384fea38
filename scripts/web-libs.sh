#!/usr/bin/env bash
# Installs the web build's tools and builds its libraries for WebAssembly: SDL2, Bullet,
# SQLite, zlib, libpng, FreeType and HarfBuzz from Debian's source packages (the versions of the desktop's
# installed -dev packages, so both builds use the same code), the header-only JSON and stb
# headers copied from the installed packages. Everything lands in a cache outside the clone,
# keyed by those versions; a warm cache is used as it is. Prints the prefix on its last line.
# `--check` prints it only when the cache is warm and exits 1 otherwise, fetching nothing.
# Sources come from the machine's own apt sources, turned into deb-src lines in a temporary
# folder: the system's apt configuration is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-}"
recipe=1 # raise when the way a library is built changes
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/nitroway/web-libs"

# source package, the installed -dev package whose version it must match
libs=(libsdl2:libsdl2-dev bullet:libbullet-dev sqlite3:libsqlite3-dev zlib:zlib1g-dev
  libpng1.6:libpng-dev freetype:libfreetype-dev harfbuzz:libharfbuzz-dev)

# The tools (scripts/install-deps.sh --web), and the desktop's libraries: the web build is
# made from the same versions and copies their header-only ones.
if [ "$mode" = --check ]; then
  NW_DEPS_CHECK=1 bash scripts/install-deps.sh --web || exit 1
else
  bash scripts/install-deps.sh --web >&2
fi

versions=("emcc=$(emcc --version | sed -n 1p)" "recipe=$recipe")
for l in "${libs[@]}"; do
  versions+=("${l%%:*}=$(dpkg-query -W -f='${source:Version}' "${l#*:}")")
done
key=$(printf '%s\n' "${versions[@]}" | sha256sum | cut -c1-16)
prefix="$cache_root/$key"
if [ -f "$prefix/ready" ]; then
  echo "$prefix"
  exit 0
fi
if [ "$mode" = --check ]; then exit 1; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "building the web libraries into $prefix (a few minutes, once)" >&2
rm -rf "$prefix"
mkdir -p "$prefix"/{include,lib} "$work"/apt/{parts,lists/partial} "$work/src"
# deb-src twins of the machine's own sources, in both apt formats.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$work/apt/parts/src.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/parts/$(basename "$f")"
done
touch "$work/apt/none.list"
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/none.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Debug::NoDropPrivs=true")
apt-get "${apt_opts[@]}" update -qq >&2
# The installed version where the archive still has it, else its newest (a security update
# replaces the old one there); the fetched versions are noted beside the libraries.
for l in "${libs[@]}"; do
  v=$(dpkg-query -W -f='${source:Version}' "${l#*:}")
  fetched=""
  for w in "$v" $(apt-cache "${apt_opts[@]}" showsrc "${l%%:*}" | sed -n 's/^Version: //p' | sort -Vr); do
    if (cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "${l%%:*}=$w" >/dev/null 2>&1); then
      fetched=$w
      break
    fi
  done
  if [ -z "$fetched" ]; then
    echo "no source of ${l%%:*} could be fetched" >&2
    exit 1
  fi
  [ "$fetched" = "$v" ] || echo "${l%%:*}: $v is not served, built from $fetched" >&2
done
(cd "$work/src" && ls ./*.dsc) >"$prefix/fetched"
src() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1; }

jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
emconf() { # source dir, build dir, cmake options...
  local s=$1 b=$2
  shift 2
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
}

# zlib's own CMake file wants its shared library too: its few files are compiled here.
s=$(src zlib)
mkdir -p "$work/b/zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
  inftrees trees uncompr zutil; do
  emcc -O2 -DZ_HAVE_UNISTD_H -I"$s" -c "$s/$c.c" -o "$work/b/zlib/$c.o"
done
emar rcs "$prefix/lib/libz.a" "$work"/b/zlib/*.o
cp "$s/zlib.h" "$s/zconf.h" "$prefix/include/"

emconf "$(src libpng1.6)" "$work/b/png" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
cmake --build "$work/b/png" -j "$jobs" >&2
cmake --install "$work/b/png" >&2

# SDL's own Emscripten support: video through WebGL, input and audio through the browser.
emconf "$(src libsdl2)" "$work/b/sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF
cmake --build "$work/b/sdl" -j "$jobs" >&2
cmake --install "$work/b/sdl" >&2

# Only the three libraries the game links; the demos and extras need OpenGL and threads.
emconf "$(src bullet)" "$work/b/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
cmake --build "$work/b/bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >&2
for l in LinearMath BulletCollision BulletDynamics; do
  cp "$(find "$work/b/bullet" -name "lib$l.a" | head -1)" "$prefix/lib/"
done
(cd "$(src bullet)/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/" \;)

# The amalgamation is generated from the source tree (tcl), then compiled as one file. One
# thread only: the page has no shared memory.
s=$(src sqlite3)
mkdir -p "$work/b/sqlite"
(cd "$work/b/sqlite" && "$s/configure" --disable-tcl >/dev/null && make -s sqlite3.c >&2)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$work/b/sqlite/sqlite3.c" -o "$work/b/sqlite/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/b/sqlite/sqlite3.o"
cp "$work/b/sqlite/sqlite3.h" "$prefix/include/"

# FreeType reads the font from memory (the packed file): none of its optional decoders, and
# the zlib above for its gzip module (its own copy would clash with it at link time).
emconf "$(src freetype)" "$work/b/freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake --build "$work/b/freetype" -j "$jobs" >&2
cmake --install "$work/b/freetype" >&2

# HarfBuzz as its one-file build, with no FreeType, GLib or ICU glue (the game hands it the
# font's bytes) and no locking (the page has one thread).
s=$(src harfbuzz)
mkdir -p "$work/b/harfbuzz" "$prefix/include/harfbuzz"
em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHB_NO_MT -c "$s/src/harfbuzz.cc" \
  -o "$work/b/harfbuzz/harfbuzz.o"
emar rcs "$prefix/lib/libharfbuzz.a" "$work/b/harfbuzz/harfbuzz.o"
cp "$s"/src/hb.h "$s"/src/hb-*.h "$prefix/include/harfbuzz/"

cp -r /usr/include/nlohmann /usr/include/stb "$prefix/include/"
printf '%s\n' "${versions[@]}" >"$prefix/versions"
touch "$prefix/ready"
echo "$prefix"
