#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need; with --player only
# what building and playing the game need (the player preset, no test toolchain); with --web
# what the browser build and its test need besides (scripts/web-libs.sh asks for them).
# Does nothing when they are all present already; with NW_DEPS_CHECK=1 only says, by its exit
# code, whether they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-dev libegl1-mesa-dev
  libbullet-dev librecast-dev libstb-dev libfontconfig-dev libfreetype-dev libharfbuzz-dev fonts-dejavu-core
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev zlib1g-dev libpng-dev
)
if [ "${1:-}" = --web ]; then
  # emscripten and its JavaScript tools' modules, the tools that make SQLite's amalgamation
  # and unpack source packages, fc-match to find the font packed in the page, the browser
  # for its test.
  packages+=(emscripten node-acorn tcl dpkg-dev python3 fontconfig chromium)
elif [ "${1:-}" != --player ]; then
  packages+=(
    git clang-format
    libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
    sqlite3 clang libclang-rt-14-dev appstream dpkg-dev groff-base iproute2 util-linux
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
# Asked only whether they are there (NW_DEPS_CHECK=1): they are not.
if [ "${NW_DEPS_CHECK:-0}" = 1 ]; then exit 1; fi

echo "installing: ${missing[*]}"
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
