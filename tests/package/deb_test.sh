#!/usr/bin/env bash
# The Debian package as a packager and a player get it: cpack builds it, its dependencies
# come from shlibdeps, dpkg -x unpacks it into a scratch root, and the game there runs
# headless from another folder on its own installed content. A stripped copy of the
# installed game holds no path of the source tree.
# usage: deb_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(ls "$scratch"/out/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = nitroway ] || fail "the package is not named nitroway"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2 libbullet libsqlite3 libcurl libepoxy libfreetype6 libharfbuzz0b \
  fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends has no $lib: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/nitroway usr/share/nitroway/levels.json usr/share/nitroway/screens \
  usr/share/applications/com.nitroway.game.desktop \
  usr/share/metainfo/com.nitroway.game.metainfo.xml usr/share/man/man6/nitroway.6.gz \
  usr/share/doc/nitroway/copyright usr/share/icons/hicolor/16x16/apps/com.nitroway.game.png \
  usr/share/icons/hicolor/512x512/apps/com.nitroway.game.png; do
  [ -e "$root/$f" ] || fail "the package has no /$f"
done

cp "$root/usr/bin/nitroway" "$scratch/stripped"
strip "$scratch/stripped"
if grep -qF "$source" "$scratch/stripped"; then fail "the game holds the source path $source"; fi

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
[ "$("$root/usr/bin/nitroway" --version)" = "nitroway $version" ] || fail "--version"
"$root/usr/bin/nitroway" --headless --scene 2 --set Mode=1 --frames 30 \
  --data-dir "$scratch/data" --dump "$scratch/dump.json" >"$scratch/run.log" ||
  { cat "$scratch/run.log"; fail "the installed game did not run"; }
grep -q '"Canvas/gameplayPanel' "$scratch/dump.json" || fail "the mission's screen was not built"
if grep -q ' ERROR ' "$scratch/run.log"; then grep ' ERROR ' "$scratch/run.log"; fail "errors logged"; fi
echo "package $(basename "$deb"): ok"
