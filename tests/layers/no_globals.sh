#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# No mutable state at namespace or function scope in the layers above the engine: every
# writable static symbol of their libraries (nm's b, B, d, D) is a constant (kName: constants
# that hold pointers live in writable memory) or one of the few CONVENTIONS.md lists with its
# reason. Arguments: the layer libraries.
set -euo pipefail
allowed='(^|::)k[A-Z][A-Za-z0-9]*$|^TMaskedCounter::RunKey\(\)::key$|::AllTables\(\)::tables$|::Curl\(\)::calls$'
found=0
for lib in "$@"; do
  while IFS= read -r name; do
    if ! grep -Eq "$allowed" <<<"$name"; then
      echo "$(basename "$lib"): mutable static '$name' (pass it in, or list it in CONVENTIONS.md with its reason)"
      found=1
    fi
  done < <(nm -C --defined-only "$lib" | awk '$2 ~ /^[bBdD]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
    grep -Ev '^(guard variable for|typeinfo|vtable for|_GLOBAL__|__|\.L)' | sort -u)
done
[ "$found" -eq 0 ] && echo "no mutable static in $# layer libraries"
exit "$found"
