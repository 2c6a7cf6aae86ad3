#!/usr/bin/env bash
# The pause after a program that ends with code 0: a program that left
# output on the screen keeps it under "Press any key to return to
# Quandel...", written in the terminal's own colours, until a key; a
# full-screen program (less, nano) and one that printed nothing return at
# once.
# QUANDEL_PAUSE=always pauses after every one, never after none. A program
# that fails gets its box, without the pause.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
quandel=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

dir=$work/menus
mkdir "$dir"
cp "$(demo_config "$quandel")" "$dir/"
touch "$dir/listed-file"
printf 'first line of the notes\nsecond line\n' >"$dir/notes.txt"
printf '#!/bin/sh\necho marked-output\n: >"$(dirname "$0")/marked"\n' >"$dir/mark.sh"
chmod +x "$dir/mark.sh"
{
  printf 'QX40OPT'
  printf '%s\n%s\n%s\n\n' \
    "List a directory" ls "-l $dir" \
    "Read with less" less "$dir/notes.txt" \
    "Print nothing" true "" \
    "Print and fail" sh "-c 'echo failing-program; exit 4'" \
    "Print and mark" "$dir/mark.sh" "" \
    "Edit with nano" nano "$dir/notes.txt"
} >"$dir/QXAPPS.OPT"

# prompt_shown: the prompt alone on the bottom row, in the terminal's colours.
prompt_shown() {
  wait_for_text "Press any key to return to Quandel..." 20
  [ "$(capture | sed -n 25p | sed 's/ *$//')" = "Press any key to return to Quandel..." ] ||
    fail "the prompt is not alone on the bottom row"
  if capture -e | sed -n 25p | grep -q $'\e\\[[34][0-9]*m'; then
    fail "the prompt is not in the terminal's own colours: $(capture -e | sed -n 25p | cat -v)"
  fi
  if capture | grep -q "Q U A N D E L"; then fail "the launcher's screen is back before a key"; fi
}

start_launcher "$quandel" "$dir" SHELL=/bin/sh LESS= LESSHISTFILE=-
wait_for_text "[D] Print and fail" 20
wait_for_highlight "List a directory"
before=$(main_screen)

# A listing stays on the screen until a key, which is swallowed (Alt+M
# opens no pull-down); the launcher's screen comes back cell for cell.
send_keys Enter
prompt_shown
capture | grep -q "listed-file" || fail "the listing is not shown"
send_keys M-m
wait_for_screen "$before"

# A full-screen program gives its own screen back: no key is needed.
if command -v less >/dev/null; then
  send_keys b
  wait_for_text "second line" 20
  send_keys q
  wait_for_highlight "Read with less" 20
else
  echo "SKIP: less is not installed" >&2
fi
# nano (curses) puts the cursor in the first column after leaving.
if command -v nano >/dev/null; then
  send_keys f
  wait_for_text "second line" 20
  send_keys C-x
  wait_for_highlight "Edit with nano" 20
else
  echo "SKIP: nano is not installed" >&2
fi
# Nor after a program that printed nothing.
send_keys c
wait_for_highlight "Print nothing" 20

send_keys d
wait_for_text " Program's return code = 4" 20
capture | grep -q "failing-program" || fail "the failing program's output is not shown"
capture | grep -q "Press any key to return" && fail "a failing program paused"
send_keys Escape
wait_for_highlight "Print and fail"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
# The user's cursor is back under the user's line, after a full-screen
# program too.
[ "$(capture | sed -n 2p)" = "EXIT=0" ] || fail "the user's cursor did not come back"
stop_session

# QUANDEL_PAUSE=always: even after a program that printed nothing.
start_launcher "$quandel" "$dir" QUANDEL_PAUSE=always
wait_for_text "[D] Print and fail" 20
wait_for_highlight "List a directory"
send_keys c
prompt_shown
send_keys Enter
wait_for_highlight "Print nothing"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
stop_session

# QUANDEL_PAUSE=never: not even after output.
start_launcher "$quandel" "$dir" QUANDEL_PAUSE=never
wait_for_text "[D] Print and fail" 20
send_keys e
wait_for_file "$dir/marked"
wait_for_highlight "Print and mark"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
echo "PASS"
