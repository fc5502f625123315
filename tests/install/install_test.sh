#!/bin/sh
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# install_test.sh BUILD_DIR PLAYTEST BINDIR DATADIR: installs the build into a temporary
# prefix, and again through DESTDIR under another prefix, and runs each installed game the way
# a player would, from their home, with the display of the test run. BINDIR and DATADIR are
# the layout's folders under the prefix.
set -u
build=$1
playtest=$2
bindir=$3
datadir=$4
. "$(dirname "$0")/installed_game.sh"

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in "$bindir/brindlemoss" "$datadir/data/Levels.dat" "$datadir/data/sprite.x" \
         "$datadir/data/demo.rpl" "$datadir/data/icon.bmp" "$datadir/sound/musmenu.wav" \
         share/applications/brindlemoss.desktop share/metainfo/org.brindlemoss.Brindlemoss.metainfo.xml \
         share/icons/hicolor/scalable/apps/brindlemoss.svg share/man/man6/brindlemoss.6.gz \
         share/doc/brindlemoss/copyright sbin/brindlemoss-scores sbin/brindlemoss-verify share/man/man8/brindlemoss-scores.8.gz share/man/man8/brindlemoss-verify.8.gz \
         lib/systemd/system/brindlemoss-scores.service; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 32 48 64 128 256 512; do
  f=share/icons/hicolor/${size}x${size}/apps/brindlemoss.png
  [ "$(file -b "$prefix/$f" | cut -d, -f2)" = " $size x $size" ] || fail "$f is not $size pixels square"
done
for f in settings.dat records.dat server.cfg window.cfg boss.dat saves.lock replays screenshots; do
  [ ! -e "$prefix/$datadir/data/$f" ] || fail "a build run's $f was installed"
done
grep -q '^Exec=brindlemoss$' "$prefix/share/applications/brindlemoss.desktop" || fail "desktop entry"
check_installed_game "$prefix/$bindir/brindlemoss" "$prefix/$datadir" "$playtest"

# A staged install, as a packager makes it: DESTDIR under another prefix.
DESTDIR=$tmp/staged cmake --install "$build" --prefix /opt/brindlemoss >/dev/null || fail "DESTDIR install"
[ -z "$(ls -A "$tmp/staged" | grep -v '^opt$')" ] || fail "DESTDIR install outside its prefix: $(ls "$tmp/staged")"
check_installed_game "$tmp/staged/opt/brindlemoss/$bindir/brindlemoss" "$tmp/staged/opt/brindlemoss/$datadir" "$playtest"
echo "installed game: ok"
