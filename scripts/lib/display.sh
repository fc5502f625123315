# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# Sourced by scripts/test, scripts/check and scripts/measure: a private X display for what
# renders, stopped when the sourcing script exits, and the settings every rendering run shares.
#
#   bm_private_display FIRST [WxHxD]   start Xvfb (1280x1024x24 unless told) on the first free
#                                     display from :FIRST and export DISPLAY
#   bm_software_gl                     Mesa's software renderer and the silent sound driver (unless set)

bm_xvfb_pid=""
bm_stop_display() { if [ -n "$bm_xvfb_pid" ]; then kill "$bm_xvfb_pid" 2>/dev/null || true; fi; }

bm_private_display() {
  local num=$1 screen=${2:-1280x1024x24}
  while [ -e "/tmp/.X${num}-lock" ]; do num=$((num + 1)); done
  Xvfb ":${num}" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  bm_xvfb_pid=$!
  trap bm_stop_display EXIT
  # Up when its socket is there; a slow start is given five seconds.
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${num}" ] && break
    sleep 0.1
  done
  export DISPLAY=":${num}"
}

bm_software_gl() {
  export LIBGL_ALWAYS_SOFTWARE=1
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
}
