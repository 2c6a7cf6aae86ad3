#!/usr/bin/env bash
# Menus an administrator installs for everyone, and the locked launcher:
# menus in the first directory of XDG_CONFIG_DIRS that has them seed a new
# user; locked, every edit command is refused, no file is written, and the
# administrator's directory runs read-only.
# Arguments: the launcher, the source tree, the terminal probe, the DOS
# program maker; and, from tools/check_package.sh, the system configuration
# directory to install the menus in (/etc/xdg; without it a scratch one is
# named in XDG_CONFIG_DIRS).
set -euo pipefail
quandel=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
# An installed launcher's demo, else the build tree's.
demo_cnf=$(dirname "$quandel")/../share/quandel/demo/QUANDEL4.CNF
[ -f "$demo_cnf" ] || demo_cnf=$(demo_config "$quandel")

xdg=${5:-$work/xdg}
system=$xdg/quandel
[ ! -e "$system" ] || fail "$system exists already"
trap 'e2e_cleanup; rm -rf "$system" "$work"' EXIT
mkdir -p "$system"
cp "$demo_cnf" "$system/"
printf 'QX40OPTOperator tool\nSH\n-c '"'"'echo ran >"%s/ran"'"'"'\n\n' "$work" >"$system/QXAPPS.OPT"
printf 'QX40OPTSecond tool\nTRUE\n\n\n' >"$system/QXUTIL.OPT"
chmod -R a-w "$system"
# The first directory of the list has no menus: the one after it is taken.
dirs="$work/no-menus:$xdg"

# run HOME [ARGS [VAR=VALUE]]: the launcher in an empty directory with that
# home and the system directories above.
run() {
  start_session "$work/cwd" "printf 'USER-SCREEN\\n'; env -u XDG_CONFIG_HOME -u QUANDEL_WORKDIR \
HOME='$1' XDG_CONFIG_DIRS='$dirs' TMP='$work' TERM=tmux-256color ${3:-} '$quandel' ${2:-}; \
echo EXIT=\$?; exec sleep 600"
}

leave() {
  send_keys M-x
  wait_for_text "Exit - NO SAVE"
  send_keys x
  expect_exit_0
}

# --- A new user starts from the administrator's menus ---
home=$work/home
mkdir "$home" "$work/cwd"
run "$home"
wait_for_text "[A] Operator tool" 20
leave
capture -J | grep -qF "Quandel keeps your menus in $home/.config/quandel (set up from the menus in $system)." ||
  fail "no line said where the menus came from"
stop_session
cmp -s "$home/.config/quandel/QXAPPS.OPT" "$system/QXAPPS.OPT" || fail "the menus were not copied"

# --- Locked: every command that edits is refused, nothing is written ---
menus=$home/.config/quandel
before=$(cd "$menus" && ls -A && md5sum -- *)
for how in "--locked" "QUANDEL_LOCKED=1"; do
  if [ "$how" = --locked ]; then
    run "$home" --locked
  else
    run "$home" "" "$how"
  fi
  wait_for_text "[A] Operator tool" 20
  screen=$(main_screen)
  # Each entry of the Editor and of the Settings pull-down, then F2: the
  # pull-down closes and the main screen stays as it was.
  for pick in "M-e a" "M-e e" "M-e d" "M-e i" "M-e m" "M-e l" "M-e p" "M-e s" \
    "M-s c" "M-s e" "M-s m" "M-s b" "M-s a" "M-s s" "F2"; do
    read -r -a keys <<<"$pick"
    # The pull-down is drawn before its entry is chosen, so the screen is
    # compared after the choice, not before the keys were taken.
    if [ "${#keys[@]}" -eq 2 ]; then
      send_keys "${keys[0]}"
      [ "${keys[0]}" = M-e ] && wait_for_text "Alphabetize" || wait_for_text "Edit Menus"
      send_keys "${keys[1]}"
    else
      send_keys "${keys[@]}"
    fi
    wait_for_no_text "Alphabetize"
    wait_for_no_text "Edit Menus"
    [ "$(main_screen)" = "$screen" ] || fail "$how: '$pick' changed the screen"
  done
  # Switching menus works, and the Editor stays off afterwards.
  send_keys M-m
  wait_for_text "Utilities"
  send_keys u
  wait_for_text "[A] Second tool"
  send_keys M-e
  wait_for_text "Alphabetize"
  send_keys a
  wait_for_no_text "Alphabetize"
  capture | grep -qF " Enter MENU ITEM Description " && fail "$how: Add works after a switch"
  # "Save Menu - EXIT" only leaves.
  send_keys M-x
  wait_for_text "Save Menu - EXIT"
  send_keys s
  expect_exit_0
  stop_session
  [ "$(cd "$menus" && ls -A && md5sum -- *)" = "$before" ] || fail "$how: a file was written"
done

# --- Locked without menus of one's own: the administrator's, where they are ---
run "$work/home2" --locked
wait_for_text "[A] Operator tool" 20
leave
stop_session
[ ! -e "$work/home2/.config" ] || fail "the locked launcher set up a directory"

# --- Locked with menus of one's own, the settings' name in another case ---
own=$work/home3/.config/quandel
mkdir -p "$own"
cp "$demo_cnf" "$own/quandel4.cnf"
printf 'QX40OPTOwn tool\nTRUE\n\n\n' >"$own/QXAPPS.OPT"
run "$work/home3" --locked
wait_for_text "[A] Own tool" 20
leave
stop_session

# --- The administrator's directory itself, locked and read-only: entries run ---
run "$work/home2" "--locked -d '$system'"
wait_for_text "[A] Operator tool" 20
send_keys Enter
for ((i = 0; i < 100; i++)); do [ -e "$work/ran" ] && break; sleep 0.1; done
[ -e "$work/ran" ] || fail "the entry did not run from the read-only directory"
wait_for_text "[A] Operator tool"
leave
stop_session
echo "PASS"
