#!/usr/bin/env bash
# The page in a real browser: starts brindlemoss-scores, sends a few records with the game's
# client (scores_load), loads / in headless Chromium, checks the three tables and the records
# in the DOM it built, and keeps a screenshot for a look:
#   browser_run.sh SCORES_BINARY SCORES_LOAD OUT_FOLDER
set -euo pipefail
server=$1 load=$2 out=$3
mkdir -p "$out"
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then echo "chromium is not installed (scripts/setup installs it)"; exit 1; fi
work=$(mktemp -d -t bm-browser-XXXXXX)
pid=""
cleanup() { if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi; rm -rf "$work"; }
trap cleanup EXIT
user=()
if [ "$(id -u)" -eq 0 ]; then chown nobody "$work"; user=(--user nobody); fi

# A few records (the load tool runs its own server on the file, then stops it).
"$load" --db "$work/scores.sqlite" --clients 3 --records 12 --tag P >/dev/null
"$server" "${user[@]}" --listen 127.0.0.1:0 --db "$work/scores.sqlite" >"$work/out" 2>"$work/log" &
pid=$!
for _ in $(seq 1 50); do grep -q "listening on" "$work/out" 2>/dev/null && break; sleep 0.1; done
url="http://$(sed -n 's/^listening on //p' "$work/out")/"

flags=(--headless --no-sandbox --disable-gpu --no-first-run --disable-dev-shm-usage --user-data-dir="$work/profile")
timeout 60 "$browser" "${flags[@]}" --dump-dom "$url" >"$out/page-dom.html" 2>"$work/chromium.log"
timeout 60 "$browser" "${flags[@]}" --hide-scrollbars --window-size=1000,900 --screenshot="$out/page-desktop.png" "$url" \
  >/dev/null 2>>"$work/chromium.log"
timeout 60 "$browser" "${flags[@]}" --hide-scrollbars --window-size=390,844 --screenshot="$out/page-phone.png" "$url" \
  >/dev/null 2>>"$work/chromium.log"

fail=0
for table in easy normal hard; do
  grep -q "<table id=\"$table\">" "$out/page-dom.html" || { echo "no $table table in the DOM"; fail=1; }
done
rows=$(grep -o '<td class="rank">' "$out/page-dom.html" | wc -l)
[ "$rows" -eq 12 ] || { echo "the DOM has $rows rows, not 12"; fail=1; }
grep -q '<td>P0n0</td><td>load</td>' "$out/page-dom.html" || { echo "the record P0n0 is not in the DOM"; fail=1; }
for shot in page-desktop.png page-phone.png; do
  [ -s "$out/$shot" ] || { echo "no screenshot $shot"; fail=1; }
done
if [ "$fail" -ne 0 ]; then cat "$work/chromium.log" | tail -20; exit 1; fi
echo "the page has the three tables and 12 records; screenshots in $out"
