#!/usr/bin/env bash
# Checks every project include in src/ against the include rules table of
# docs/design.md, so that the table and the code cannot drift apart.
#   check_includes.sh [--counts] [ROOT]
# ROOT is the source tree (default: this script's parent). Exits 1 on an
# include the table does not allow or on a folder it does not name. With
# --counts it prints how often each folder includes each other folder.
set -euo pipefail

counts=0
if [ "${1:-}" = "--counts" ]; then
  counts=1
  shift
fi
root=${1:-"$(dirname "$0")/.."}
design="$root/docs/design.md"

# Every quoted include that names a folder: "from-file<TAB>included-path".
includes=$(cd "$root" && grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/[^"]+"' \
  --include='*.h' --include='*.cpp' src |
  sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]+"/\t/; s/"$//')

if [ "$counts" -eq 1 ]; then
  printf '%s\n' "$includes" | awk -F'\t' '
    { split($1, f, "/"); split($2, t, "/"); if (f[2] != t[1]) n[f[2] " -> " t[1]]++ }
    END { for (k in n) print k ": " n[k] }' | sort
  exit 0
fi

[ -f "$design" ] || { echo "check_includes: $design not found" >&2; exit 1; }

# The rules: rows "| `folder` | `item`, `item` ... |" of the table that
# follows the heading "## Include rules"; an item is a folder (all of its
# headers) or one header. A folder may always include its own headers.
rules=$(awk '
  /^## / { in_rules = ($0 ~ /^## Include rules/) }
  in_rules && /^\| `[a-z_]+` \|/ {
    split($0, cell, "|")
    folder = cell[2]; gsub(/[ `]/, "", folder)
    items = cell[3]; gsub(/[ `]/, "", items)
    print folder "\t" items
  }' "$design")
[ -n "$rules" ] || { echo "check_includes: no include rules table in $design" >&2; exit 1; }

printf '%s\n' "$includes" | awk -F'\t' -v rules="$rules" '
  BEGIN {
    n = split(rules, rows, "\n")
    for (i = 1; i <= n; ++i) {
      split(rows[i], r, "\t")
      known[r[1]] = 1
      m = split(r[2], items, ",")
      for (j = 1; j <= m; ++j) allowed[r[1], items[j]] = 1
    }
  }
  $1 == "" { next }
  {
    split($1, f, "/"); from = f[2]
    split($2, t, "/"); to = t[1]
    if (!(from in known)) { print $1 ": folder " from " has no row in docs/design.md"; bad = 1; next }
    if (from == to || allowed[from, to] || allowed[from, $2]) next
    print $1 ": includes " $2 ", which docs/design.md does not allow for " from "/"
    bad = 1
  }
  END { exit bad }'
