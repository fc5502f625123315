#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# Menu wandering, bounded: random keys, clicks, pointer moves and typing from a fixed seed,
# steered through every menu, the options' display changes (the engine opened again), the key
# capture, play, the pause, the name entry and back. Fails on a value that is not a number in
# the state, a program that stops answering or ends by itself, or a place never reached.
#   menu_wander.sh PLAYTEST_BINARY BIN_FOLDER [FRAMES] [SEED]
set -uo pipefail
playtest=$1
bin=$2
frames=${3:-20000}
seed=${4:-16}
source "$(dirname "$0")/../../support/game_process.sh"
work=$(mktemp -d -t bm-wander-XXXXXX)
trap 'rm -rf "$work"' EXIT
copy_shipped_files "$bin" "$work"
# A score server that is not there: the result is sent, fails, and may be sent again.
printf 'host=127.0.0.1:9\nalphabet=Q7WE3RT9YUP1ASD5FGH2JKL8ZXC4VBN6\nkey=M\n' >"$work/data/server.cfg"

"$playtest" --dir "$work" --frames "$frames" --wander "$seed" --watchdog 120 >"$work/out.txt" 2>"$work/err.txt"
rc=$?
grep -E "^wander:" "$work/out.txt"
status=0
[ "$rc" -eq 0 ] || { echo "FAIL: playtest exit code $rc"; tail -20 "$work/err.txt"; status=1; }
grep -q "wander: faults: none" "$work/out.txt" || { echo "FAIL: the wanderer found a fault"; status=1; }
grep -qE "wander: [0-9]+ frames, ([0-9]+) of \1 goals reached" "$work/out.txt" ||
  { echo "FAIL: a place was never reached"; status=1; }
grep -qE "engine opened again [1-9]" "$work/out.txt" ||
  { echo "FAIL: no display change reopened the engine"; status=1; }
exit "$status"
