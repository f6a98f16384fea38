#!/usr/bin/env bash
# The game in a browser. Installs what the web build needs, builds its libraries once (into
# a cache outside the clone, scripts/web-libs.sh), builds the page into build/web/ (the
# HTML page, the .wasm, the packed content) and serves it on 127.0.0.1, printing the
# address.
#   scripts/web.sh [PORT]       build and serve (default port 8080) until Ctrl-C
#   scripts/web.sh --build      build only
#   scripts/web.sh --test       build, then drive the page in headless Chromium (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
port=8080
case "${1:-}" in
  --build) mode=build ;;
  --test) mode=test ;;
  "") ;;
  *[!0-9]*) echo "usage: scripts/web.sh [PORT | --build | --test]" >&2; exit 2 ;;
  *) port=$1 ;;
esac

prefix=$(bash scripts/web-libs.sh | tail -1)
if [ "$mode" = test ]; then
  # The build and the browser run with only loopback up where the machine allows it (the
  # installs and the libraries' sources are fetched above, outside).
  source scripts/loopback.sh
  loopback_only --test
fi
# emscripten's JavaScript tools need Debian's node modules (acorn), which a node from
# elsewhere on the path does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
font=$(fc-match -f '%{file}' 'DejaVu Sans:style=Book:fontformat=TrueType')
# Its licence, from the Debian package that holds it, is packed beside it.
font_package=$(dpkg-query -S "$(readlink -f "$font")" | head -1 | cut -d: -f1)
font_license=/usr/share/doc/$font_package/copyright

jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNW_WEB_LIBS="$prefix" -DNW_WEB_FONT="$font" -DNW_WEB_FONT_LICENSE="$font_license" \
  -DNW_BUILD_TESTS=OFF -DNW_BUILD_BENCH=OFF -DNW_FREETYPE=ON -DNW_WERROR=ON >/dev/null
cmake --build build/web-build -j "$jobs" --target nitroway
mkdir -p build/web
cp build/web-build/app/nitroway.html build/web/index.html
cp build/web-build/app/nitroway.{js,wasm,data} build/web/

case $mode in
  build)
    echo "built: build/web/"
    ;;
  test)
    python3 tests/web/browser_test.py build/web
    ;;
  serve)
    echo "serving build/web/ at http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
    ;;
esac
