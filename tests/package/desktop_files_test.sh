#!/usr/bin/env bash
# The desktop files as the tools that read them see them: the AppStream metainfo validates,
# the manual page renders without a warning, the menu entry names the installed icon and
# program, and every hicolor icon is a square PNG of its size.
# usage: desktop_files_test.sh DESKTOP_SOURCE_DIR DESKTOP_BUILD_DIR
set -euo pipefail
src=$1 out=$2
id=com.nitroway.game
fail() { echo "FAIL: $*"; exit 1; }

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$out/$id.metainfo.xml" || fail "the metainfo does not validate"
else
  echo "appstreamcli is not installed: the metainfo is not validated"
fi

warnings=$(zcat "$out/nitroway.6.gz" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "the manual page warns: $warnings"
zcat "$out/nitroway.6.gz" | grep -q '^\.TH NITROWAY 6 ' || fail "the manual page has no section-6 title"

grep -qx "Icon=$id" "$src/$id.desktop" || fail "the menu entry names no Icon=$id"
grep -qx "Exec=nitroway" "$src/$id.desktop" || fail "the menu entry does not start nitroway"

for size in 16 22 24 32 48 64 128 256 512; do
  png="$out/icons/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "no $size px icon"
  # The PNG header: signature, then the IHDR chunk's width and height, big-endian.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ')
  want=$(printf ' 0 0 %d %d 0 0 %d %d' $((size >> 8)) $((size & 255)) $((size >> 8)) $((size & 255)))
  [ "$dims" = "$want" ] || fail "the $size px icon is $dims"
done
echo "desktop files: ok"
