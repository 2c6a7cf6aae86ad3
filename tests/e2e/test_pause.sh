#!/usr/bin/env bash
# QUANDEL_PAUSE=always: a program that ends with code 0 leaves its output
# on the screen, under "Press any key to return to Quandel...", until a key;
# then the launcher's screen comes back cell for cell. A program that fails
# still gets its box, without the pause.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
quandel=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

dir=$work/menus
mkdir "$dir"
cp "$(demo_config "$quandel")" "$dir/"
{
  printf 'QX40OPT'
  printf '%s\n%s\n%s\n\n' \
    "Print and end" SH "-c 'echo line-from-the-program'" \
    "Print and fail" SH "-c 'echo failing-program; exit 4'"
} >"$dir/QXAPPS.OPT"

start_launcher "$quandel" "$dir" QUANDEL_PAUSE=always SHELL=/bin/sh
wait_for_text "[B] Print and fail" 20
wait_for_highlight "Print and end"
before=$(main_screen)

send_keys Enter
wait_for_text "Press any key to return to Quandel..." 20
[ "$(capture | sed -n 25p | sed 's/ *$//')" = "Press any key to return to Quandel..." ] ||
  fail "the prompt is not on the bottom row"
capture | grep -q "line-from-the-program" || fail "the program's output is not shown"
capture | grep -q "Q U A N D E L" && fail "the launcher's screen is back before a key"
# Any key ends the pause and is swallowed (Alt+M opens no pull-down);
# the launcher's screen comes back cell for cell.
send_keys M-m
wait_for_screen "$before"

send_keys b
wait_for_text " Program's return code = 4" 20
capture | grep -q "Press any key to return" && fail "a failing program paused"
send_keys Escape
wait_for_highlight "Print and fail"

send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
echo "PASS"
