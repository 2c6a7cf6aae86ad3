#!/usr/bin/env bash
# Names as a Linux user gives them: a bare name runs in the directory the
# launcher was started in but never a program lying there, case picks the
# file, a DOS path in the parameters names the host file, a typed "Café" is
# stored in code page 437 and reaches the program as the locale's
# characters, and a read-only menus directory without TMP runs its entries.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
quandel=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
demo_cnf=$(demo_config "$quandel")

# Every program ends with a code of its own, so its output stays under the box.
script() {
  printf '#!/bin/sh\n%s\n' "$2" >"$1"
  chmod +x "$1"
}

menus=$work/menus
start=$work/start
bin=$work/bin
mkdir -p "$menus" "$start" "$bin" "$work/case"
cp "$demo_cnf" "$menus/"
script "$bin/where" 'echo "where from bin: $(pwd -P)"; exit 5'
script "$start/where" 'echo "WRONG: the start directory'"'"'s own where"; exit 9'
script "$work/case/run.sh" 'echo "ran run.sh"; exit 6'
script "$work/case/Run.sh" 'echo "WRONG: ran Run.sh"; exit 9'
script "$bin/args" 'printf "args:"; printf " [%s]" "$@"; echo; exit 7'
script "$bin/show" 'printf "shows: "; cat "$1"; exit 8'
printf 'the cafe file\n' >"$start/Café.txt"
{
  printf 'QX40OPT'
  printf '%s\n%s\n%s\n\n' \
    "Bare name" where "" \
    "Lower case" "$work/case/run.sh" "" \
    "DOS path" args 'C:\TMP\X.TXT'
} >"$menus/QXAPPS.OPT"

# run_right KEY TEXT...: run_and_report, the wrong program not run, the box closed.
run_right() {
  run_and_report "$@"
  capture | grep -q "WRONG" && fail "the wrong program ran"
  send_keys Escape
  wait_for_no_text "OH-OH ERROR!"
}

start_session "$start" "env HOME='$work' TERM=tmux-256color PATH='$bin:$PATH' \
'$quandel' -d '$menus'; echo EXIT=\$?; exec sleep 600"
wait_for_text "[C] DOS path" 20

run_right a " Program's return code = 5" "where from bin: $(realpath "$start")"
run_right b " Program's return code = 6" "ran run.sh"
# An x.txt of another case in /tmp, when it is the only one, is the file's real name.
real=$(ls -A /tmp | grep -ix 'x.txt' || true)
[ -n "$real" ] && [ "$(wc -l <<<"$real")" -eq 1 ] || real=X.TXT
run_right c " Program's return code = 7" "args: [/tmp/$real]"

# "Café" typed into the item form is stored as 43 61 66 82 and reaches the
# program as the locale's characters, so the file of that name opens.
send_keys M-e
wait_for_text "Add"
send_keys a
wait_for_text " Enter MENU ITEM Description "
send_text "Café"
send_keys Enter
wait_for_text " Enter the full path  (C:\\QPRO\\Q.EXE). "
send_text "show"
send_keys Enter
wait_for_text " Enter program parameters (taxfile.wq1). "
send_text "Café.txt"
send_keys Enter
wait_for_text " Enter password if desired - ENTER for none."
send_keys Enter
wait_for_text "[D] Café"
run_right d " Program's return code = 8" "shows: the cafe file"
send_keys M-x
wait_for_text "Save Menu - EXIT"
send_keys s
wait_for_text "EXIT=0" 20
od -An -tx1 "$menus/QXAPPS.OPT" | tr -d '\n' | grep -q "43 61 66 82 0a 73 68 6f 77 0a 43 61 66 82 2e 74 78 74" ||
  fail "Café was not stored as 43 61 66 82: $(od -c "$menus/QXAPPS.OPT")"
stop_session

# A read-only menus directory with TMP unset: the swap file goes to /tmp.
# Root may write anywhere, so as root the launcher runs as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  chmod 755 "$work"
fi
chmod -R a+rX "$menus" "$start" "$bin" "$work/case"
chmod 555 "$menus"
start_session "$start" "env -u TMP -u TEMP -u TMPDIR HOME='$work' TERM=tmux-256color \
PATH='$bin:$PATH' ${as_user[*]} '$quandel' -d '$menus'; echo EXIT=\$?; exec sleep 600"
wait_for_text "[C] DOS path" 20
run_right a " Program's return code = 5" "where from bin: $(realpath "$start")"
capture | grep -q "swap file" && fail "the swap file could not be written"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
wait_for_text "EXIT=0" 20
chmod 755 "$menus"
echo "PASS"
