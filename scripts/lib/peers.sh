# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# Sourced by scripts/measure --peers: runs another brick-breaker from Debian (Briquolo,
# LBreakoutHD, SDL-Ball) as a player would, in its main menu and then in its first level, and
# measures it from outside with the same definitions as tools/measure: the CPU time of every
# thread of the process over a window of time, divided by the frames it presented in that window
# (counted by build/bin/frame_count.so, preloaded), and the resident memory at the window's end.
#
#   bm_install_peers                 the three games and xdotool, through apt, when missing
#   bm_measure_peer NAME SECONDS     one run; prints one line of key=value (menu_ms, menu_fps,
#                                    level_ms, level_fps, menu_rss_mib, level_rss_mib, size, note)
#
# Expects DISPLAY (a screen of 1024x768: Briquolo opens only at a size the screen offers as a
# full-screen mode), bm_cores and bm_lp_threads (taskset's list and llvmpipe's threads),
# bm_frame_count (the preload library) and bm_peer_dir (a scratch folder, emptied at each run). Each step has a time limit; a game that does not start, open
# its window or present gives an empty figure and a note, and the process is killed in any case.
# With bm_peer_shots set to a folder, a picture of each scene goes there.

bm_peer_packages=(briquolo lbreakouthd sdl-ball xdotool)
bm_peer_pid=""

bm_install_peers() {
  local missing=() p sudo=""
  for p in "${bm_peer_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "measure: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Ends the running game: asked first, then killed; called on every path out of a run.
bm_stop_peer() {
  [ -n "$bm_peer_pid" ] || return 0
  kill "$bm_peer_pid" 2>/dev/null || true
  for _ in $(seq 1 20); do
    kill -0 "$bm_peer_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$bm_peer_pid" 2>/dev/null || true
  wait "$bm_peer_pid" 2>/dev/null || true
  bm_peer_pid=""
}

bm_peer_frames() { od -An -t u8 "$bm_peer_dir/frames" 2>/dev/null | tr -d ' ' || true; }

# User + system clock ticks of every thread of the game, live or ended (/proc/PID/stat after the
# command's name, which may hold spaces).
bm_peer_ticks() {
  local stat
  stat=$(cat "/proc/$bm_peer_pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

bm_peer_rss_mib() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$bm_peer_pid/status" 2>/dev/null || true; }

# CPU ms per presented frame and frames per second over SECONDS; nothing when the game is gone
# or presents nothing.
bm_peer_window() {
  local seconds=$1 ticks0 frames0 ns0 ticks1 frames1 ns1
  ticks0=$(bm_peer_ticks) || return 0
  frames0=$(bm_peer_frames)
  ns0=$(date +%s%N)
  sleep "$seconds"
  ticks1=$(bm_peer_ticks) || return 0
  frames1=$(bm_peer_frames)
  ns1=$(date +%s%N)
  [ -n "$frames0" ] && [ -n "$frames1" ] && [ "$frames1" -gt "$frames0" ] || return 0
  awk -v t="$((ticks1 - ticks0))" -v f="$((frames1 - frames0))" -v ns="$((ns1 - ns0))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f %.1f", t * 1000 / hz / f, f * 1e9 / ns }'
}

# Waits (up to 30 s under load) for the game's window and its first presented frames.
bm_peer_window_id() {
  local class=$1 id="" deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$bm_peer_pid" 2>/dev/null || return 1
    id=$(timeout 5 xdotool search --classname "^${class}\$" 2>/dev/null | tail -n 1 || true)
    if [ -n "$id" ] && [ "$(bm_peer_frames)" -gt 0 ] 2>/dev/null; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# A picture of the screen into bm_peer_shots (when set and ImageMagick is there), to see that the
# keys reached the menu and the level.
bm_peer_shot() {
  [ -n "${bm_peer_shots:-}" ] && command -v import >/dev/null || return 0
  timeout 10 import -window root "$bm_peer_shots/$1.png" >/dev/null 2>&1 || true
}

bm_peer_keys() { timeout 5 xdotool key --window "$1" --delay 250 "${@:2}" >/dev/null 2>&1 || true; }
bm_peer_click() { timeout 5 xdotool mousemove --window "$1" "$2" "$3" click 1 >/dev/null 2>&1 || true; }

# The games' settings for a run: windowed where they allow it, sound to SDL's silent driver.
bm_peer_home() {
  local name=$1 home=$bm_peer_dir/home
  mkdir -p "$home"
  case "$name" in
    briquolo)
      mkdir -p "$home/.briquolo"
      printf 'MouseSpeed 5\nKeyboardSpeed 5\nMaxFPS 0\nFPS 0\nFullscreen 0\nResolutionY 768\nResolutionX 1024\n' \
        >"$home/.briquolo/config"
      ;;
  esac
}

# Starts the game in the background, pinned, with its presents counted.
bm_start_peer() {
  local name=$1 binary
  case "$name" in
    # LBreakoutHD is setgid games: the loader ignores LD_PRELOAD for it, a plain copy keeps it.
    lbreakouthd)
      binary=$bm_peer_dir/lbreakouthd
      install -m 755 /usr/games/lbreakouthd "$binary"
      ;;
    *) binary=/usr/games/$name ;;
  esac
  [ -x "$binary" ] || return 1
  (
    cd "$bm_peer_dir" || exit 1
    export HOME="$bm_peer_dir/home" XDG_RUNTIME_DIR="$bm_peer_dir" LP_NUM_THREADS="$bm_lp_threads"
    export BM_FRAME_COUNT_FILE="$bm_peer_dir/frames" LD_PRELOAD="$bm_frame_count"
    exec taskset -c "$bm_cores" "$binary" >"$bm_peer_dir/log" 2>&1
  ) &
  bm_peer_pid=$!
}

# From the moment the window presents to the main menu taking input.
bm_peer_to_menu() {
  case "$1" in
    sdl-ball) bm_peer_keys "$2" Escape ;;  # its title page first, the menu over the field after
  esac
  sleep 2
}

# From the main menu to a level with the ball launched.
bm_peer_to_level() {
  local name=$1 id=$2
  case "$name" in
    briquolo)
      bm_peer_keys "$id" Return Down Down Return  # play, the first group's first level, Ok
      sleep 3
      bm_peer_click "$id" 512 600
      ;;
    lbreakouthd)
      bm_peer_keys "$id" Return  # a new game
      sleep 1
      bm_peer_keys "$id" Return  # its original levels
      sleep 3
      bm_peer_keys "$id" space
      ;;
    sdl-ball)
      bm_peer_click "$id" 512 217  # new game
      sleep 1
      bm_peer_click "$id" 512 352  # normal
      sleep 1.5
      bm_peer_click "$id" 512 600
      ;;
  esac
  sleep 1
}

# Starts the game and waits for its window; once more when the first start does not get there
# (Briquolo now and then crashes as it opens, with or without the counter). Sets bm_peer_id to
# the window; not to be called in a subshell, which would keep bm_peer_pid to itself.
bm_peer_id=""
bm_open_peer() {
  local name=$1
  for _ in 1 2; do
    rm -rf "${bm_peer_dir:?}"/*
    bm_peer_home "$name"
    bm_start_peer "$name" || return 2
    bm_peer_id=$(bm_peer_window_id "$name") && return 0
    bm_stop_peer
  done
  return 1
}

bm_measure_peer() {
  local name=$1 seconds=$2 id menu_ms="" level_ms="" menu_fps="" level_fps="" menu_rss="" level_rss="" size note=""
  local opened=0
  bm_open_peer "$name" || opened=$?
  id=$bm_peer_id
  if [ "$opened" = 2 ]; then
    note="not installed"
  elif [ "$opened" != 0 ]; then
    note="no window or no counted frame within 30 s, twice"
  else
    size=$(timeout 5 xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry:/ { print $2 }' || true)
    bm_peer_to_menu "$name" "$id"
    read -r menu_ms menu_fps <<<"$(bm_peer_window "$seconds")" || true
    menu_rss=$(bm_peer_rss_mib)
    bm_peer_shot "$name-menu"
    bm_peer_to_level "$name" "$id"
    read -r level_ms level_fps <<<"$(bm_peer_window "$seconds")" || true
    level_rss=$(bm_peer_rss_mib)
    bm_peer_shot "$name-level"
    [ -n "$menu_ms" ] && [ -n "$level_ms" ] || note="stopped presenting"
    kill -0 "$bm_peer_pid" 2>/dev/null || note="ended early"
  fi
  bm_stop_peer
  echo "game=$name menu_ms=${menu_ms:--} menu_fps=${menu_fps:--} level_ms=${level_ms:--} level_fps=${level_fps:--}" \
    "menu_rss_mib=${menu_rss:--} level_rss_mib=${level_rss:--} size=${size:--} note=${note// /_}"
}
