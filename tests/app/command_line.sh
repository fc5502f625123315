#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# The game started as a user would, each start with the exit code and the words it must give:
# its version, a refused option, a display variable that points at no display (X11 and
# Wayland), and a video driver on which no window can be opened. None may hang: each run is
# given 20 s.
#   command_line.sh GAME_BINARY
set -uo pipefail
game=$1
source "$(dirname "$0")/../support/game_process.sh"
work=$(mktemp -d -t bm-cli-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

# expect NAME CODE WORDS ENV... -- ARGS...: runs the game with only ENV set, compares its exit
# code with CODE and looks for WORDS in what it printed.
expect() {
  local name=$1 code=$2 words=$3
  shift 3
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  # The sanitizers' settings pass through, so a sanitized run keeps its suppressions.
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "${env[@]}" \
    timeout 20 "$game" "$@" >"$work/$name.txt" 2>&1
  local rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: $name: exit code $rc, expected $code"
    sed 's/^/  /' "$work/$name.txt"
    status=1
  elif ! grep -qF -- "$words" "$work/$name.txt"; then
    echo "FAIL: $name: no \"$words\" in what it printed"
    sed 's/^/  /' "$work/$name.txt"
    status=1
  else
    echo "ok: $name: exit $rc"
  fi
}

expect version 0 "Brindle Moss (brindlemoss)" -- --version
expect help 0 "--level N" -- --help
expect level-out-of-range 2 "from 1 to 32" -- --level 99
expect level-equals-out-of-range 2 "from 1 to 32" -- --level=0
expect data-equals 2 "--data $work/none: no game data there" -- --data="$work/none"
expect flag-with-value 2 "--window takes no value" -- --window=1
expect no-display 3 "needs a display" -- --level 1
expect x11-display-nowhere 3 "needs a display" DISPLAY=:7349 -- --level 1
expect wayland-display-nowhere 3 "needs a display" WAYLAND_DISPLAY=brindlemoss-missing-0 -- --level 1
# This start gets as far as its saved files, which a build's game keeps beside its data: it
# plays on a copy, as the folder beside the binary is what other tests copy while they run.
mkdir -p "$work/game"
copy_shipped_files "$(dirname "$game")" "$work/game"
expect window-cannot-open 1 "could not start" DISPLAY=:7349 SDL_VIDEODRIVER=dummy -- --data "$work/game" --level 1
exit "$status"
