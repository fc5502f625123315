#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# A throw-away PostgreSQL server for the tests, on a unix socket in its own folder:
#   pg_temp.sh start DIR   prints the connection string; exit 77 when PostgreSQL is not installed
#   pg_temp.sh stop DIR
# PostgreSQL refuses to run as root: as root the server runs as the user nobody.
set -euo pipefail
cmd=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); scripts/setup installs it" >&2
  exit 77
fi
as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u nobody --); fi
case "$cmd" in
  start)
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown nobody "$dir"; fi
    chmod 700 "$dir"
    "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U scores --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-k $dir -c listen_addresses='' -c fsync=on" start >/dev/null
    echo "postgresql://scores@/postgres?host=$dir"
    ;;
  stop)
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *)
    echo "usage: pg_temp.sh start|stop DIR" >&2
    exit 2
    ;;
esac
