#!/bin/sh
# install_test.sh BUILD_DIR PLAYTEST: installs the build into a temporary prefix and runs the
# installed game the way a player would, from their home, with the display of the test run.
set -u
build=$1
playtest=$2
tmp=$(mktemp -d -t bm-install-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/brindlemoss share/brindlemoss/data/Levels.dat share/brindlemoss/data/sprite.x \
         share/brindlemoss/data/demo.rpl \
         share/brindlemoss/sound/musmenu.wav share/applications/brindlemoss.desktop \
         share/icons/hicolor/128x128/apps/brindlemoss.png; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for f in settings.dat records.dat server.cfg boss.dat replays; do
  [ ! -e "$prefix/share/brindlemoss/data/$f" ] || fail "a build run's $f was installed"
done
grep -q '^Exec=brindlemoss$' "$prefix/share/applications/brindlemoss.desktop" || fail "desktop entry"
listing() { find "$prefix" -printf '%p %s %T@\n' | sort; }
before=$(listing)

# The player's folders, and a working folder that is neither the prefix nor the build.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$HOME/somewhere"
cd "$HOME/somewhere" || fail "cd"
player=$XDG_DATA_HOME/brindlemoss

# The installed binary itself: it must still be running (in its main menu) when stopped.
timeout -s TERM 8 "$prefix/bin/brindlemoss" --window >out.txt 2>&1
rc=$?
[ "$rc" -eq 124 ] || { cat out.txt; fail "the installed game ended by itself (exit $rc)"; }
[ "$(stat -c %s "$player/settings.dat" 2>/dev/null)" = 40 ] || fail "no settings in $player"
[ "$(stat -c %s "$player/records.dat" 2>/dev/null)" = 480 ] || fail "no high scores in $player"
if grep -q "cannot load\|cannot read" out.txt; then cat out.txt; fail "the installed data was not found"; fi
[ -z "$(ls -A "$HOME/somewhere" | grep -v '^out.txt$')" ] || fail "files written in the working folder"

# The installed data through the harness, saving as the installed game does: the main menu
# comes up and is drawn.
"$playtest" --dir "$prefix/share/brindlemoss" --save-dir "$player" --render --frames 70 \
  --dump 60:"$tmp/menu.json" --screenshot 60:"$tmp/menu.png" >/dev/null || fail "playtest on the installed data"
grep -q '"GameStateName": "gsMainMenu"' "$tmp/menu.json" || fail "no main menu"
[ -s "$tmp/menu.png" ] || fail "no picture of the main menu"

[ "$before" = "$(listing)" ] || { echo "$before" > "$tmp/a"; listing > "$tmp/b"; diff "$tmp/a" "$tmp/b"; fail "the prefix was written to"; }
echo "installed game: ok"
