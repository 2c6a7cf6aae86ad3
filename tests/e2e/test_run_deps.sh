#!/usr/bin/env bash
# tools/run.sh installs what building and the demo need and no test, lint or
# packaging tool. apt works out what its packages would bring to a machine
# that has nothing installed (every fresh Debian has at least that much), so
# no fresh root is needed. Skipped (77) where apt has no package lists.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
source_tree=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

purposes=$(grep -o 'tools/deps.sh"\? [a-z ]*$' "$source_tree/tools/run.sh" | cut -d' ' -f2-)
[ -n "$purposes" ] || fail "tools/run.sh does not call tools/deps.sh"
# shellcheck disable=SC2086
mapfile -t run < <("$source_tree/tools/deps.sh" --list $purposes)
mapfile -t others < <("$source_tree/tools/deps.sh" --list test lint package bench)

if [ -z "$(apt-cache policy "${run[0]}" 2>/dev/null | grep 'Candidate: [0-9]')" ]; then
  echo "SKIP: apt has no package lists (apt-get update)"
  exit 77
fi
: >"$work/status"
apt-get install -s --no-install-recommends -o Dir::State::Status="$work/status" \
  -o Debug::NoLocking=1 "${run[@]}" >"$work/plan" 2>&1 || fail "apt: $(cat "$work/plan")"
mapfile -t brought < <(awk '$1 == "Inst" { print $2 }' "$work/plan")
[ ${#brought[@]} -gt 0 ] || fail "apt plans to install nothing: $(cat "$work/plan")"
for p in "${brought[@]}"; do
  case "$p" in
    clang* | libclang* | llvm* | libllvm* | python3* | libpython3*)
      fail "tools/run.sh brings $p" ;;
  esac
  [[ " ${others[*]} " != *" $p "* ]] || fail "tools/run.sh brings $p, which is for tests or lint"
done
echo "PASS: tools/run.sh ($purposes) brings ${#brought[@]} packages to an empty machine"
