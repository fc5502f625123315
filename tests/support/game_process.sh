# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# Shared steps of the tests that run the real game as a process (sourced, not run).

# wait_for_window PID: until the game's window is on the screen (at most 60 s, or until the
# game ends), then a moment more for the start-up.
wait_for_window() {
  local pid=$1
  for _ in $(seq 1 600); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Brindle Moss"' && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 3
}

# end_game PID SIGNAL: sends the signal and waits for the game to end; one that hangs on its
# way out is killed after 20 s. Sets game_rc to its exit code; returns 1 when it had to be
# killed.
end_game() {
  local pid=$1 sig=$2 hung=0
  kill -"$sig" "$pid"
  for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    hung=1
  fi
  wait "$pid"
  game_rc=$?
  return "$hung"
}

# copy_shipped_files BIN DEST: BIN's data and sound folders into DEST as the game ships them,
# without what runs from the build folder wrote beside the data (the saved files, the lock, the
# size and site files, replays, screenshots, half-written and set-aside files). Other tests may
# be writing there while this copies: a run on the copy depends on nothing but its own input.
copy_shipped_files() {
  local bin=$1 dest=$2
  tar -C "$bin" -cf - --warning=no-file-changed --warning=no-file-removed \
    --exclude=settings.dat --exclude=records.dat --exclude=server.cfg --exclude=window.cfg \
    --exclude=site.cfg --exclude=boss.dat --exclude=saves.lock --exclude=brindlemoss.log \
    --exclude=replays --exclude=screenshots --exclude='*.tmp' --exclude='*.bad*' data sound |
    tar -C "$dest" -xf -
}
