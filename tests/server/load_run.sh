#!/usr/bin/env bash
# A load run on both backends: load_run.sh SCORES_LOAD CLIENTS RECORDS KILL_AFTER
# (KILL_AFTER 0: no kill). SQLite in a temporary folder, PostgreSQL on a server of its own.
set -euo pipefail
load=$1 clients=$2 records=$3 kill_after=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d -t bm-load-XXXXXX)
pg="$work/pg"
cleanup() { "$here/pg_temp.sh" stop "$pg" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ]; then chown nobody "$work"; fi

"$load" --db "$work/scores.sqlite" --clients "$clients" --records "$records" --kill-after "$kill_after"
"$load" --db "$work/scores.sqlite" --clients "$clients" --records "$records" --tag B  # the same file, again, no kill

rc=0
uri=$("$here/pg_temp.sh" start "$pg") || rc=$?
if [ "$rc" -eq 77 ]; then echo "PostgreSQL is not installed: its run is skipped (scripts/setup installs it)"; exit 0; fi
if [ "$rc" -ne 0 ]; then echo "the test's PostgreSQL server did not start"; exit 1; fi
"$load" --db "$uri" --clients "$clients" --records "$records" --kill-after "$kill_after"
