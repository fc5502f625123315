#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# The game's ends from outside: SIGTERM, SIGINT, SIGHUP (its terminal closed) and SIGQUIT end
# a running game through its normal exit path (exit code 0, saved files whole and unchanged);
# a file-size limit of 0 makes its saves fail as on a full disk (it says so and plays on, no
# temporary file left) instead of killing it; a start without a display says so and exits
# with code 3 instead of running unseen.
#   exit_signals.sh GAME_BINARY BIN_FOLDER
set -uo pipefail
set -m  # background jobs keep SIGINT (a shell without job control would ignore it for them)
game=$1
bin=$2
source "$(dirname "$0")/../support/game_process.sh"
work=$(mktemp -d -t bm-signals-XXXXXX)
trap 'rm -rf "$work"' EXIT
copy_shipped_files "$bin" "$work"
cd "$work"
status=0

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" 2>&1)
rc=$?
if [ "$rc" -ne 3 ] || ! echo "$out" | grep -q "needs a display"; then
  echo "FAIL: without a display: exit $rc, said: $out"
  status=1
fi

for sig in TERM INT HUP QUIT; do
  "$game" --data "$work" >"game-$sig.txt" 2>&1 &
  pid=$!
  wait_for_window "$pid"
  before=$(cat data/settings.dat data/records.dat | md5sum)
  start=$(date +%s%N)
  end_game "$pid" "$sig" || { echo "FAIL: SIG$sig did not end the game within 20 s"; status=1; }
  rc=$game_rc
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "SIG$sig: exit $rc after $took ms"
  [ "$rc" -eq 0 ] || { echo "FAIL: SIG$sig gave exit code $rc"; cat "game-$sig.txt"; status=1; }
  after=$(cat data/settings.dat data/records.dat | md5sum)
  [ "$(stat -c %s data/settings.dat)" -eq 40 ] && [ "$(stat -c %s data/records.dat)" -eq 480 ] &&
    [ "$before" = "$after" ] || { echo "FAIL: the saved files changed on SIG$sig"; status=1; }
done
# No byte may be written (prlimit --fsize=0): the settings, high scores and score server
# settings written at the first start all fail. The output goes through a pipe, which the limit
# does not touch.
rm -f data/settings.dat data/records.dat data/server.cfg
prlimit --fsize=0 "$game" --data "$work" > >(cat >game-fsize.txt) 2>&1 &
pid=$!
wait_for_window "$pid"
end_game "$pid" TERM || { echo "FAIL: with no file size allowed the game did not end on SIGTERM"; status=1; }
rc=$game_rc
sleep 0.5  # the pipe's reader
echo "file size limit 0: exit $rc"
[ "$rc" -eq 0 ] || { echo "FAIL: with no file size allowed the game ended with $rc"; cat game-fsize.txt; status=1; }
grep -q "cannot write data.settings.dat" game-fsize.txt ||
  { echo "FAIL: the failed save was not reported"; cat game-fsize.txt; status=1; }
leftovers=$(find data -name '*.tmp')
[ -z "$leftovers" ] || { echo "FAIL: temporary files left: $leftovers"; status=1; }
exit "$status"
