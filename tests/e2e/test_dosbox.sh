#!/usr/bin/env bash
# DOS programs in DOSBox: a .COM program made from its bytes and a DOS batch
# file that runs it, started from a menu, run by Debian's DOSBox under Xvfb
# with the drive table mounted, the entry's drive, directory and tail; the
# return code comes back, DOSBox's output goes to its log, and the user's own
# DOSBox configuration is used and left as it was.
# Arguments: the launcher, the source tree, the terminal probe, make_com.
set -euo pipefail
quandel=$(realpath "$1")
make_com=$4
source "$(dirname "$0")/lib.sh"

# A failure also shows what DOSBox said and whether it is still running.
display=
eval "lib_$(declare -f fail)"
fail() {
  {
    echo "--- DOSBOX.LOG ---"
    tail -n 20 "$work/menus/DOSBOX.LOG" 2>/dev/null || echo "(none)"
    echo "--- DOSBox processes ---"
    pgrep -a dosbox || echo "(none)"
    echo "--- X server $display ---"
    kill -0 "$xvfb" 2>/dev/null && echo "running" || echo "not running"
    ls -la /tmp/.X11-unix/ 2>&1 | grep "X${display#:}\b" || echo "no socket"
    tail -n 5 "$work/xvfb.log" 2>/dev/null
  } >&2
  lib_fail "$@"
}

skip() {
  echo "SKIP: $*"
  exit 77
}
command -v dosbox >/dev/null || skip "dosbox is not installed (Debian package dosbox; tools/deps.sh installs it)"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb; tools/deps.sh installs it)"

# A display of its own, on a number of this test's own: a server that takes
# the lowest free number can lose its socket to an ending server that had
# that number before (the ending one removes the socket by name). Xvfb
# writes the number when it is ready.
xvfb=
trap '[ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null && wait "$xvfb"; }; e2e_cleanup; rm -rf "$work"' EXIT
start_xvfb() {
  : >"$work/display"
  Xvfb ":$1" -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for ((i = 0; i < 200; i++)); do
    [ -s "$work/display" ] && return 0
    kill -0 "$xvfb" 2>/dev/null || { wait "$xvfb" || true; xvfb=; return 1; }
    sleep 0.1
  done
  fail "Xvfb gave no display within 20s"
}
number=$((200 + $$ % 700))
for ((try = 0; try < 10; try++)); do
  start_xvfb $((number + try)) && break
done
[ -n "$xvfb" ] || skip "Xvfb cannot start here: $(tail -n 1 "$work/xvfb.log")"
display=:$(cat "$work/display")

dir=$work/menus
drive=$work/ddrive
mkdir -p "$dir" "$work/tmp" "$work/user" "$drive/GAMES" "$drive/BATS"
cp "$(demo_config "$quandel")" "$dir/"
"$make_com" "$drive/GAMES/HELLO.COM"
printf '@ECHO OFF\r\nECHO In the batch file.\r\nD:\\GAMES\\HELLO.COM %%1 BETA\r\n' >"$drive/BATS/RUNIT.BAT"
{
  printf 'QX40OPT'
  printf '%s\n%s\n%s\n\n' \
    "DOS program" 'D:\GAMES\HELLO.COM' 'ONE C:\TWO' \
    "DOS batch" 'D:\BATS\RUNIT.BAT' 'ALPHA'
} >"$dir/QXAPPS.OPT"

# The user's own configuration: its autoexec leaves a mark on a drive of its own.
conf=$(HOME=$dir dosbox -printconf 2>/dev/null | tail -n 1)
[ -n "$conf" ] || fail "dosbox -printconf named no configuration file"
mkdir -p "$(dirname "$conf")"
printf '[autoexec]\nMOUNT U "%s"\nECHO USER >U:\\USERCONF.TXT\n' "$work/user" >"$conf"
cp "$conf" "$work/conf.orig"

start_launcher "$quandel" "$dir" "QUANDEL_DRIVE_D='$drive'" "DISPLAY=$display" "TMPDIR='$work/tmp'"
wait_for_text "[B] DOS batch" 20
wait_for_highlight "DOS program"

# run_dos KEY: runs that entry and waits for its return code, which DOSBox
# under Xvfb may take a while to bring.
# Now and then, with the whole suite running, DOSBox finds the X server
# unreachable although it is running; the launcher then says " DOSBox could
# not run the program ", which is right. That is the machine's fault, not the
# launcher's: the server is started again on its number and the entry run
# once more, at most twice.
run_dos() {
  local try i
  for ((try = 0; try < 3; try++)); do
    rm -f "$dir/DOSBOX.LOG"  # the launcher writes it anew for each run
    send_keys "$1"
    for ((i = 0; i < 900; i++)); do
      capture | grep -qF " Program's return code = 3" && break 2
      grep -qF "Can't init SDL" "$dir/DOSBOX.LOG" 2>/dev/null && break
      sleep 0.1
    done
    [ "$i" -lt 900 ] || fail "\" Program's return code = 3\" did not appear within 90s"
    wait_for_text " DOSBox could not run the program " 20
    echo "note: DOSBox could not open a window on $display ($(grep -F "Can't init SDL" "$dir/DOSBOX.LOG")); the X server is started again"
    send_keys Escape
    wait_for_no_text "OH-OH ERROR!"
    kill "$xvfb" 2>/dev/null && wait "$xvfb" || true
    xvfb=
    start_xvfb "${display#:}" || fail "the X server could not be started again on $display"
  done
  [ "$try" -lt 3 ] || fail "DOSBox could not open the X display in three tries"
  capture | grep -q "OH-OH ERROR!" || fail "the return code is not in an error box"
  if capture | grep -qiE "dosbox|alsa"; then fail "DOSBox's output reached the terminal"; fi
  # (DOSBox's sound library may leave a directory of its own there.)
  if compgen -G "$work/tmp/quandel-*" >/dev/null; then fail "the run's scratch directory was left"; fi
  send_keys Escape
  wait_for_no_text "OH-OH ERROR!"
}

run_dos a
[ "$(cat "$drive/GAMES/RAN.TXT")" = $'D:\\GAMES\r\n ONE C:\\TWO' ] ||
  fail "the program ran with: $(cat -A "$drive/GAMES/RAN.TXT")"
grep -q "DOSBox version" "$dir/DOSBOX.LOG" || fail "no DOSBox log in the working directory"
[ -f "$work/user/USERCONF.TXT" ] || fail "the user's DOSBox configuration was not used"
cmp -s "$conf" "$work/conf.orig" || fail "the user's DOSBox configuration was changed"

run_dos b
[ "$(cat "$drive/BATS/RAN.TXT")" = $'D:\\BATS\r\n ALPHA BETA' ] ||
  fail "the batch file ran the program with: $(cat -A "$drive/BATS/RAN.TXT")"

send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
echo "PASS"
