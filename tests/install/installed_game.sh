# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# Sourced by the install and package tests: a scratch folder $tmp (gone at exit), fail(), and
# the run of an installed game the way a player would.
tmp=$(mktemp -d -t bm-install-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# check_installed_game BINARY DATA_FOLDER PLAYTEST: the binary is started from the player's
# home and must still be running (in its main menu) when stopped; its settings and high scores
# land in the player's folder, nothing in the working folder or the install; the harness
# draws the main menu from the installed data, saving as the installed game does.
check_installed_game() {
  binary=$1 data=$2 playtest=$3
  root=$(dirname "$(dirname "$binary")")
  listing() { find "$root" -printf '%p %s %T@\n' | sort; }
  before=$(listing)
  home=$tmp/home-$(basename "$root")
  player=$home/.local/share/brindlemoss
  mkdir -p "$home/somewhere"
  (
    export HOME=$home XDG_DATA_HOME=$home/.local/share
    cd "$home/somewhere" || exit 1
    timeout -s TERM 8 "$binary" --window >out.txt 2>&1
    echo $? >rc.txt
  )
  rc=$(cat "$home/somewhere/rc.txt")
  [ "$rc" -eq 124 ] || { cat "$home/somewhere/out.txt"; fail "the installed game ended by itself (exit $rc)"; }
  [ "$(stat -c %s "$player/settings.dat" 2>/dev/null)" = 40 ] || fail "no settings in $player"
  [ "$(stat -c %s "$player/records.dat" 2>/dev/null)" = 480 ] || fail "no high scores in $player"
  if grep -q "cannot load\|cannot read\|no window icon" "$home/somewhere/out.txt"; then
    cat "$home/somewhere/out.txt"; fail "the installed data was not found"
  fi
  [ -z "$(ls -A "$home/somewhere" | grep -v '^\(out\|rc\)\.txt$')" ] || fail "files written in the working folder"

  "$playtest" --dir "$data" --save-dir "$player" --render --frames 70 \
    --dump 60:"$tmp/menu.json" --screenshot 60:"$tmp/menu.png" >/dev/null || fail "playtest on the installed data"
  grep -q '"GameStateName": "gsMainMenu"' "$tmp/menu.json" || fail "no main menu"
  [ -s "$tmp/menu.png" ] || fail "no picture of the main menu"

  [ "$before" = "$(listing)" ] || {
    echo "$before" >"$tmp/a"; listing >"$tmp/b"; diff "$tmp/a" "$tmp/b"; fail "the install was written to"
  }
}
