#!/bin/sh
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# package_test.sh SOURCE_DIR PACKAGE_BUILD_DIR PLAYTEST: builds the two Debian packages with
# scripts/package, checks what each holds, validates the metainfo, desktop entry, manual pages
# and service unit, and runs the game unpacked into a temporary folder. Nothing is installed
# on the machine.
set -u
source_dir=$1
build=$2
playtest=$3
. "$(dirname "$0")/installed_game.sh"

BM_PACKAGE_JOBS=${BM_PACKAGE_JOBS:-4} "$source_dir/scripts/package" "$build" >"$tmp/debs" || fail "scripts/package"
game=$(grep '/brindlemoss_[^/]*\.deb$' "$tmp/debs")
server=$(grep '/brindlemoss-scores_[^/]*\.deb$' "$tmp/debs")
[ -f "$game" ] && [ -f "$server" ] || fail "not two packages: $(cat "$tmp/debs")"

contents() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed 's|^\./||' | grep -v '/$'; }
contents "$game" >"$tmp/game.list"
contents "$server" >"$tmp/server.list"
has() {  # has LIST PATH...
  list=$1; shift
  for f in "$@"; do grep -qxF "$f" "$tmp/$list.list" || fail "$list package lacks $f"; done
}
has game usr/games/brindlemoss usr/share/games/brindlemoss/data/Levels.dat \
  usr/share/games/brindlemoss/data/icon.bmp usr/share/games/brindlemoss/sound/musmenu.wav \
  usr/share/applications/brindlemoss.desktop usr/share/metainfo/org.brindlemoss.Brindlemoss.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/brindlemoss.svg usr/share/man/man6/brindlemoss.6.gz \
  usr/share/doc/brindlemoss/copyright usr/share/doc/brindlemoss/changelog.gz
for size in 16 32 48 64 128 256 512; do has game "usr/share/icons/hicolor/${size}x${size}/apps/brindlemoss.png"; done
has server usr/sbin/brindlemoss-scores usr/sbin/brindlemoss-verify usr/lib/systemd/system/brindlemoss-scores.service \
  usr/share/man/man8/brindlemoss-scores.8.gz usr/share/doc/brindlemoss-scores/copyright \
  usr/share/doc/brindlemoss-scores/changelog.gz
# Each package keeps to its own: the game has no server, the server no game data, and
# neither holds what a game run from the build folder wrote.
! grep -q 'brindlemoss-scores\|^etc/' "$tmp/game.list" || fail "the game package holds server files"
! grep -q '^usr/games\|games/brindlemoss' "$tmp/server.list" || fail "the server package holds game files"
! grep -qE '/(settings\.dat|records\.dat|server\.cfg|window\.cfg|boss\.dat|replays/.*|[^/]*\.log)$' "$tmp/game.list" ||
  fail "the game package holds a player's files"
! grep -vqE '^(usr/(games|sbin|share|lib/systemd/system)|etc/brindlemoss-scores)/' "$tmp/game.list" "$tmp/server.list" ||
  fail "files outside the usual places: $(grep -vhE '^(usr/(games|sbin|share|lib/systemd/system)|etc/brindlemoss-scores)/' "$tmp/game.list" "$tmp/server.list")"
if [ -e "$source_dir/server/brindlemoss-scores.conf.example" ]; then
  has server etc/brindlemoss-scores/brindlemoss-scores.conf
  dpkg-deb --ctrl-tarfile "$server" | tar -xO ./conffiles | grep -qx /etc/brindlemoss-scores/brindlemoss-scores.conf ||
    fail "the server's configuration is not a conffile"
fi
dpkg-deb -f "$game" Depends | grep -q libsdl2 || fail "the game package does not depend on SDL2"
dpkg-deb -f "$game" Suggests | grep -q lbreakouthd-data || fail "the game package does not suggest LBreakout's level sets"

# Unpacked (never installed): what a desktop and a packager's tools read of it.
mkdir -p "$tmp/root/game" "$tmp/root/server"
dpkg-deb -x "$game" "$tmp/root/game"
dpkg-deb -x "$server" "$tmp/root/server"
g=$tmp/root/game/usr/share
appstreamcli validate --no-net "$g/metainfo/org.brindlemoss.Brindlemoss.metainfo.xml" >"$tmp/as.txt" 2>&1 ||
  { cat "$tmp/as.txt"; fail "appstreamcli validate"; }
desktop-file-validate "$g/applications/brindlemoss.desktop" || fail "desktop-file-validate"
for page in "$g/man/man6/brindlemoss.6.gz" "$tmp/root/server/usr/share/man/man8/brindlemoss-scores.8.gz" \
  "$tmp/root/server/usr/share/man/man8/brindlemoss-verify.8.gz"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
unit=$tmp/root/server/usr/lib/systemd/system/brindlemoss-scores.service
grep -qx 'ExecStart=/usr/sbin/brindlemoss-scores --config /etc/brindlemoss-scores/brindlemoss-scores.conf' "$unit" ||
  fail "the unit's command line"
for key in DynamicUser=yes StateDirectory=brindlemoss-scores; do grep -qx "$key" "$unit" || fail "the unit lacks $key"; done
if command -v systemd-analyze >/dev/null; then
  # Offline: the unit's own words, not this machine's state (the binary is not installed here).
  systemd-analyze verify --man=no "$unit" 2>&1 | grep -v "is not executable\|No such file or directory" >"$tmp/verify.txt"
  [ ! -s "$tmp/verify.txt" ] || { cat "$tmp/verify.txt"; fail "systemd-analyze verify"; }
fi

# The game as Debian lays it out finds its data from its own place, and writes only to the
# player's folder.
check_installed_game "$tmp/root/game/usr/games/brindlemoss" "$tmp/root/game/usr/share/games/brindlemoss" "$playtest"
echo "packages: ok ($(wc -l <"$tmp/game.list") + $(wc -l <"$tmp/server.list") files)"
