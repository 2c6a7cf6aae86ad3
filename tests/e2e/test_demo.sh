#!/usr/bin/env bash
# The demo works on a machine set up as the README says: every program its
# entries name is a batch file beside the menus, or one that every Debian
# system has, or one that tools/deps.sh installs (and it is installed).
# Arguments: the launcher, the source tree, the probe.
set -euo pipefail
source_tree=$2
demo=$source_tree/data/demo
essential=" sh bash date df uname "
installed=" $(grep '^demo_programs=' "$source_tree/tools/deps.sh" | grep -o '[a-z-]*:' | tr -d : | tr '\n' ' ') "
status=0
complain() { echo "FAIL: $*" >&2; status=1; }
for menu in "$demo"/*.OPT; do
  # After the signature, four lines an entry: description, path, parameters, password.
  while read -r program; do
    [ -n "$program" ] || continue
    if [[ $program == *.BAT ]]; then
      [ -x "$demo/$program" ] || complain "$menu: $program is not an executable file in the demo"
      continue
    fi
    name=$(tr A-Z a-z <<<"$program")
    [[ $essential == *" $name "* || $installed == *" $name "* ]] ||
      complain "$menu: $program is neither essential nor installed by tools/deps.sh"
    command -v "$name" >/dev/null || complain "$menu: $program is not installed"
  done < <(tail -c +8 "$menu" | awk 'NR % 4 == 2')
done
[ "$status" -eq 0 ] && echo "PASS"
exit "$status"
