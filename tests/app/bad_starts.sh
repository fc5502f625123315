#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# Bad starts of an installed game (bin/brindlemoss beside share/brindlemoss): no home at all
# (no HOME, no USER, a user without an entry of its own), XDG_DATA_HOME empty or relative, a
# player folder that cannot be written, a player folder on a full disk. Each time the game
# starts, plays a level (--level 1), and ends with exit code 0 on SIGTERM; where it could not
# save it says so; it never writes into its install folder (nor at /brindlemoss). The user
# without an entry needs root (setpriv), the two folder cases a small file system of their own
# (tmpfs); without the right to either they are skipped (exit code 77).
#   bad_starts.sh GAME_BINARY BIN_FOLDER
set -uo pipefail
set -m
game=$1
bin=$2
source "$(dirname "$0")/../support/game_process.sh"
work=$(mktemp -d -t bm-badstart-XXXXXX)
chmod 755 "$work"  # the user without an entry runs the game from here
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/bin" "$work/share/brindlemoss"
cp "$game" "$work/bin/brindlemoss"
copy_shipped_files "$bin" "$work/share/brindlemoss"
status=0
skipped=0

# play NAME ENV...: runs the installed game with the given environment (env -i: nothing else
# but the display), lets it play a level for a while, ends it with SIGTERM. Fails on a crash,
# an early end, or another exit code than 0. The command in run_as, when set, runs it.
run_as=()
install_listing() { find "$work/share" | sort; }
install_before=$(install_listing)
root_before=$([ -e /brindlemoss ] && echo there)
play() {
  local name=$1
  shift
  env -i DISPLAY="$DISPLAY" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy PATH="$PATH" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$@" ${run_as[@]+"${run_as[@]}"} \
    "$work/bin/brindlemoss" --level 1 >"$work/$name.txt" 2>&1 &
  local pid=$!
  wait_for_window "$pid"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "FAIL: $name: the game ended by itself (exit $?)"
    cat "$work/$name.txt"
    status=1
    return
  fi
  end_game "$pid" TERM || { echo "FAIL: $name: SIGTERM did not end the game within 20 s"; status=1; }
  local rc=$game_rc
  echo "$name: exit $rc"
  sed 's/^/  /' "$work/$name.txt"
  if [ "$rc" -ne 0 ]; then
    echo "FAIL: $name: exit code $rc"
    status=1
  fi
  if [ "$(install_listing)" != "$install_before" ]; then
    echo "FAIL: $name: the game wrote into its install folder:"
    diff <(echo "$install_before") <(install_listing) | sed 's/^/  /'
    status=1
  fi
  if [ "$([ -e /brindlemoss ] && echo there)" != "$root_before" ]; then
    echo "FAIL: $name: the game made /brindlemoss"
    status=1
  fi
}

# A small file system for the player's folder: "ro" mounted read only, "full" with no byte
# free. False when this user may not mount.
small_fs() {
  local dir=$1 kind=$2
  mkdir -p "$dir"
  mount -t tmpfs -o size=256k,mode=0777 tmpfs "$dir" 2>/dev/null || return 1
  mounts+=("$dir")
  mkdir -p "$dir/brindlemoss"
  if [ "$kind" = ro ]; then
    mount -o remount,ro "$dir" || return 1
  else
    dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
  fi
  return 0
}

# No home at all: no HOME, no USER, and a user the password database does not know. The game
# plays without saving and says so once.
if [ "$(id -u)" -eq 0 ] && ! getent passwd 54321 >/dev/null; then
  run_as=(setpriv --reuid=54321 --regid=54321 --clear-groups)
  play no-home
  run_as=()
  grep -q "no folder for the player's files" "$work/no-home.txt" ||
    { echo "FAIL: no-home: the missing player folder was not reported"; status=1; }
  [ "$(grep -c "playing without saving" "$work/no-home.txt")" -eq 1 ] ||
    { echo "FAIL: no-home: playing without saving was not said once"; status=1; }
else
  echo "SKIP: no-home: needs root to run as a user without an entry"
  skipped=1
fi

# XDG_DATA_HOME empty or relative counts as unset: the files go to ~/.local/share/brindlemoss.
for xdg in empty relative; do
  value=""
  [ "$xdg" = relative ] && value="share"
  play "xdg-$xdg" HOME="$work/home-xdg-$xdg" XDG_DATA_HOME="$value" USER=player
  [ -s "$work/home-xdg-$xdg/.local/share/brindlemoss/settings.dat" ] ||
    { echo "FAIL: xdg-$xdg: no settings in ~/.local/share/brindlemoss"; status=1; }
done

for kind in ro full; do
  if small_fs "$work/home-$kind" "$kind"; then
    play "player-folder-$kind" HOME="$work/home-$kind" XDG_DATA_HOME="$work/home-$kind" USER=player
    grep -q "cannot write" "$work/player-folder-$kind.txt" ||
      { echo "FAIL: player-folder-$kind: the failed save was not reported"; status=1; }
    [ ! -s "$work/home-$kind/brindlemoss/settings.dat" ] ||
      { echo "FAIL: player-folder-$kind: a settings file was written"; status=1; }
  else
    echo "SKIP: player-folder-$kind: cannot mount a small file system here"
    skipped=1
  fi
done

[ "$status" -ne 0 ] && exit "$status"
[ "$skipped" -ne 0 ] && exit 77
exit 0
