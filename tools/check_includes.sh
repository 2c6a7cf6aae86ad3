#!/usr/bin/env bash
# Checks every include in src/ against the include rules table of
# docs/design.md, so that the table and the code cannot drift apart:
#   check_includes.sh [--counts] [--link [--objects FILE] [--cxx CXX] [--flags FLAGS]] [ROOT]
# ROOT is the source tree (default: this script's parent). Exits 1 on an
# include the table does not allow, on a project header included in angle
# brackets, by a relative path or through a macro, or on a folder the table
# does not name. With --counts it prints how often each folder includes each
# other folder.
# With --link it also links each layer as a shared object that may leave
# nothing undefined, against only the layers its row allows, so that a layer
# that declares a higher layer's function itself is caught as well. Folders
# that allow each other, directly or through others, are linked as one. The
# objects are FILE's (one path a line, each in a directory named after its
# folder), or else, for a small tree such as the check's own, ROOT's
# src/*/*.cpp compiled by CXX (default c++); FLAGS go to every link.
set -euo pipefail

counts=0 link=0 objects_file="" cxx=${CXX:-c++} flags=""
while [ "$#" -gt 0 ]; do
  case "$1" in
    --counts) counts=1 ;;
    --link) link=1 ;;
    --objects) objects_file=$2; shift ;;
    --cxx) cxx=$2; shift ;;
    --flags) flags=$2; shift ;;
    *) break ;;
  esac
  shift
done
root=${1:-"$(dirname "$0")/.."}
design="$root/docs/design.md"

# Every include directive: "from-file<TAB>what follows the directive".
includes=$(cd "$root" && {
  grep -rHE '^[[:space:]]*#[[:space:]]*(include|include_next|import)([^a-z_]|$)' \
    --include='*.h' --include='*.cpp' src || true
} | sed -E 's/:[[:space:]]*#[[:space:]]*(include_next|include|import)[[:space:]]*/\t/')

if [ "$counts" -eq 1 ]; then
  printf '%s\n' "$includes" | awk -F'\t' '
    $2 ~ /^"[a-z_]+\// {
      split($1, f, "/"); split($2, t, "/"); sub(/^"/, "", t[1])
      if (f[2] != t[1]) n[f[2] " -> " t[1]]++
    }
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

# The project's folders: a header under one of them is the project's, however
# it is named.
folders=$(cd "$root/src" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | tr '\n' ' ')

bad=0
printf '%s\n' "$includes" | awk -F'\t' -v rules="$rules" -v folders="$folders" '
  BEGIN {
    n = split(rules, rows, "\n")
    for (i = 1; i <= n; ++i) {
      split(rows[i], r, "\t")
      known[r[1]] = 1
      m = split(r[2], items, ",")
      for (j = 1; j <= m; ++j) allowed[r[1], items[j]] = 1
    }
    m = split(folders, f, " ")
    for (j = 1; j <= m; ++j) project[f[j]] = 1
  }
  $1 == "" { next }
  {
    split($1, f, "/"); from = f[2]
    if (!(from in known)) { print $1 ": folder " from " has no row in docs/design.md"; bad = 1; next }
  }
  $2 ~ /^</ {
    path = $2; sub(/^</, "", path); sub(/>.*/, "", path)
    split(path, t, "/")
    if (t[1] in project) {
      print $1 ": includes <" path "> in angle brackets; a project header is included as \"" path "\""
      bad = 1
    }
    next
  }
  $2 !~ /^"/ {
    print $1 ": includes through a macro (" $2 "); name the header in quotes"
    bad = 1
    next
  }
  {
    path = $2; sub(/^"/, "", path); sub(/".*/, "", path)
    if (path ~ /(^|\/)\.\.?(\/|$)/) {
      print $1 ": includes " path ", a relative path; name it from src/ as \"folder/header.h\""
      bad = 1
      next
    }
    if (path !~ /\//) next
    split(path, t, "/"); to = t[1]
    if (from == to || allowed[from, to] || allowed[from, path]) next
    print $1 ": includes " path ", which docs/design.md does not allow for " from "/"
    bad = 1
  }
  END { exit bad }' || bad=1

[ "$link" -eq 1 ] || exit "$bad"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ -n "$objects_file" ]; then
  mapfile -t objects < <(grep -v '^$' "$objects_file")
else
  objects=()
  for source in "$root"/src/*/*.cpp; do
    [ -e "$source" ] || continue
    folder=$(basename "$(dirname "$source")")
    mkdir -p "$tmp/obj/$folder"
    object="$tmp/obj/$folder/$(basename "$source").o"
    "$cxx" -std=c++20 -fPIC -I "$root/src" -c "$source" -o "$object"
    objects+=("$object")
  done
fi

# The units to link, each "name<TAB>member folders<TAB>folders it may use",
# in an order in which a unit comes after every unit it uses. Folders that
# reach each other through the rows form one unit.
units=$(printf '%s\n' "$rules" | awk -F'\t' '
  {
    folder[++n] = $1; index_of[$1] = n
    m = split($2, items, ",")
    for (j = 1; j <= m; ++j) { split(items[j], t, "/"); if (t[1] != "") uses[$1, t[1]] = 1 }
  }
  END {
    for (i = 1; i <= n; ++i) reach[folder[i], folder[i]] = 1
    for (i = 1; i <= n; ++i) for (j = 1; j <= n; ++j) if (uses[folder[i], folder[j]]) reach[folder[i], folder[j]] = 1
    for (k = 1; k <= n; ++k) for (i = 1; i <= n; ++i) for (j = 1; j <= n; ++j)
      if (reach[folder[i], folder[k]] && reach[folder[k], folder[j]]) reach[folder[i], folder[j]] = 1
    for (i = 1; i <= n; ++i) {
      if (folder[i] in unit_of) continue
      name = folder[i]; members = folder[i]; unit_of[folder[i]] = folder[i]
      for (j = i + 1; j <= n; ++j)
        if (reach[folder[i], folder[j]] && reach[folder[j], folder[i]]) {
          name = name "+" folder[j]; members = members " " folder[j]; unit_of[folder[j]] = folder[i]
        }
      unit[++u] = folder[i]; unit_name[folder[i]] = name; unit_members[folder[i]] = members
    }
    # A unit is placed once every unit it uses is.
    for (placed = 0; placed < u;) {
      progress = 0
      for (a = 1; a <= u; ++a) {
        if (done[unit[a]]) continue
        deps = ""; ready = 1
        delete listed
        for (i = 1; i <= n; ++i) {
          if (unit_of[folder[i]] != unit[a]) continue
          for (j = 1; j <= n; ++j) {
            d = unit_of[folder[j]]
            if (!uses[folder[i], folder[j]] || d == unit[a] || (d in listed)) continue
            listed[d] = 1
            if (!done[d]) ready = 0
            deps = deps " " unit_name[d]
          }
        }
        if (!ready) continue
        print unit_name[unit[a]] "\t" unit_members[unit[a]] "\t" substr(deps, 2)
        done[unit[a]] = 1; ++placed; progress = 1
      }
      if (!progress) exit 1
    }
  }')

read -ra extra_flags <<<"$flags"
while IFS=$'\t' read -r name members deps; do
  unit_objects=()
  for object in "${objects[@]}"; do
    folder=$(basename "$(dirname "$object")")
    for member in $members; do
      [ "$folder" = "$member" ] && unit_objects+=("$object")
    done
  done
  libraries=()
  for dep in $deps; do
    [ -e "$tmp/lib$dep.so" ] && libraries+=("$tmp/lib$dep.so")
  done
  [ ${#unit_objects[@]} -gt 0 ] || continue
  if ! out=$("$cxx" -shared -o "$tmp/lib$name.so" "${unit_objects[@]}" "${libraries[@]}" \
    -Wl,--no-undefined "${extra_flags[@]}" 2>&1); then
    echo "$name uses what its row in docs/design.md does not allow (it links only against ${deps:-nothing}):"
    missing=$(printf '%s\n' "$out" | sed -n "s/.*undefined reference to \`\(.*\)'\$/\1/p" | sort -u)
    printf '%s\n' "${missing:-$out}" | head -n 20 | sed 's/^/  /'
    bad=1
    # The units above still link against it, to report their own faults.
    "$cxx" -shared -o "$tmp/lib$name.so" "${unit_objects[@]}" "${libraries[@]}" \
      "${extra_flags[@]}" >/dev/null 2>&1 || true
  fi
done <<<"$units"

# Objects of folders the table does not name.
for object in "${objects[@]}"; do
  folder=$(basename "$(dirname "$object")")
  if ! printf '%s\n' "$rules" | cut -f1 | grep -qx "$folder"; then
    echo "$object: folder $folder has no row in docs/design.md"
    bad=1
  fi
done
exit "$bad"
