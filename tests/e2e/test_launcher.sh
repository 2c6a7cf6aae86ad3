#!/usr/bin/env bash
# The launcher as a user meets it: the main screen, moving the highlight by
# keys and mouse, the pull-downs, switching menus, starting without a
# configuration or a menu file, creating the first entry and the ways out.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
quandel=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
demo_cnf=$(demo_config "$quandel")

launch() { start_launcher "$quandel" "$1"; }

# opt_file NAME DESCRIPTION...: a menu data file of entries without path.
opt_file() {
  local file=$1 d
  shift
  printf 'QX40OPT' >"$file"
  for d in "$@"; do printf '%s\nTRUE\n\n\n' "$d" >>"$file"; done
}

# --- The main screen of a prepared directory, and its help page ---
dir=$work/prepared
mkdir "$dir"
cp "$demo_cnf" "$dir/"
opt_file "$dir/QXAPPS.OPT" Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliett \
  Kilo Lima Mike November
opt_file "$dir/QXUTIL.OPT" Uniform Victor
cp -p "$dir"/* "$work/"
launch "$dir"
wait_for_text "[N] November" 20
screen=$(capture)
[ "$(sed -n 1p <<<"$screen")" = "$(printf '%30s' '')Q U A N D E L   4.03" ] ||
  fail "title line: $(sed -n 1p <<<"$screen")"
[ "$(sed -n 2p <<<"$screen")" = \
  "  Menus          Editor         Settings       Exit                 F1 = Help" ] ||
  fail "menu bar: $(sed -n 2p <<<"$screen")"
# cells ROW COLUMN WIDTH: characters of the screen read above, 1-based.
cells() {
  local line
  line=$(sed -n "$1p" <<<"$screen")
  printf '%s' "${line:$2-1:$3}"
}
[ "$(cells 6 28 25)" = "[      APPLICATIONS     ]" ] || fail "the menu's title is not on the frame"
[ "$(cells 7 10 12)" = "║ [A] Alpha " ] || fail "item A is not in the left column"
[ "$(cells 19 10 12)" = "║ [M] Mike  " ] || fail "item M is not on row 19"
[ "$(cells 7 43 13)" = "[N] November " ] || fail "item N is not in the right column"
clock=$(sed -n 25p <<<"$screen")
grep -qE '^ {18}[ 1][0-9]:[0-5][0-9]:[0-5][0-9] [AP]M' <<<"$clock" || fail "no time on row 25: $clock"
clock_ticks

# Keys move the highlight within a column and across to the other one.
wait_for_highlight Alpha
send_keys Down Down
wait_for_highlight Charlie
send_keys Up
wait_for_highlight Bravo
send_keys End
wait_for_highlight November
send_keys Left
wait_for_highlight Alpha
send_keys PageDown
wait_for_highlight Mike
send_keys Home
wait_for_highlight Alpha

# F1 shows the main screen's help page over it; Esc gives the screen back.
before=$(main_screen)
send_keys F1
wait_for_text "THE MAIN SCREEN"
capture | grep -qF "Enter or a letter     run that entry" || fail "the help page is not whole"
send_keys Escape
wait_for_screen "$before"

# The mouse: a click on a row moves the highlight, one on a bar title opens it.
wait_for_format '#{mouse_any_flag}' 1
click 20 10
wait_for_highlight Delta
click 48 2
wait_for_text "Save Menu - EXIT"
send_keys Escape
wait_for_no_text "Save Menu - EXIT"

# Each pull-down by its Alt key, and F10 with a title chosen by arrows.
for pull_down in "M-e Alphabetize" "M-s Default Menu" "M-x Exit - NO SAVE"; do
  send_keys "${pull_down%% *}"
  wait_for_text "${pull_down#* }"
  send_keys Escape
  wait_for_no_text "${pull_down#* }"
done
send_keys F10 Right Right Enter
wait_for_text "Auto Save"
send_keys Escape
wait_for_no_text "Auto Save"

# Another menu from the Menus pull-down.
send_keys M-m
wait_for_text "│ Utilities"
capture | grep -q "│ Games" || fail "the Menus pull-down does not list Games"
send_keys u
wait_for_text "[   UTILITY  PROGRAMS   ]"
wait_for_text "[B] Victor"
capture | grep -q "November" && fail "items of the previous menu are still shown"
wait_for_highlight Uniform

# Leaving without changes asks nothing and writes nothing.
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
for f in QUANDEL4.CNF QXAPPS.OPT QXUTIL.OPT; do
  cmp -s "$dir/$f" "$work/$f" || fail "$f was changed"
done
[ "$(data_files "$dir" | wc -l)" -eq 3 ] || fail "files were written: $(data_files "$dir")"
stop_session

# --- No configuration and no menu file: the notices, then Abort ---
dir=$work/empty
mkdir "$dir"
# start_without_files DIR: up to the missing-file dialog, in DIR named as
# the working directory (a current directory without a configuration would
# give the default directory instead).
start_without_files() {
  start_launcher "$quandel" "$1" "QUANDEL_WORKDIR='$1'"
  wait_for_text " Cannot open QUANDEL4.CNF file." 20
  # The error box goes by itself; the notice follows it.
  wait_for_text " The configuration  file was not found. " 20
  local line
  for line in " Quandel!  will use the default " " settings.  You may change the settings " \
    " by pressing ALT | S  or selecting that " " option from the menu bar at the top of " \
    " screen by using the mouse.             "; do
    capture | grep -qF -- "$line" || fail "the notice lacks \"$line\""
  done
  send_keys Enter
  wait_for_text " Menu Data File not found "
  capture | grep -q "Abort - Proceed" || fail "the dialog does not offer Abort and Proceed"
}
start_without_files "$dir"
send_keys a
expect_exit_0
[ -z "$(data_files "$dir")" ] || fail "Abort wrote files: $(data_files "$dir")"
stop_session

# --- Proceed (by a click on the word): the first entry, saved on the way out ---
start_without_files "$dir"
click 44 13
wait_for_text " Enter MENU ITEM Description "
send_text "First entry"
send_keys Enter
wait_for_text " Enter the full path  (C:\\QPRO\\Q.EXE). "
send_text "sh"
send_keys Enter
wait_for_text " Enter program parameters (taxfile.wq1). "
send_keys -l -- "-c 'echo hi'"
send_keys Enter
wait_for_text " Enter password if desired - ENTER for none."
send_keys Enter
wait_for_text "[A] First entry"
send_keys M-x
wait_for_text "Save Menu - EXIT"
send_keys s
expect_exit_0
printf "QX40OPTFirst entry\nsh\n-c 'echo hi'\n\n" >"$work/expected.opt"
cmp "$dir/QXAPPS.OPT" "$work/expected.opt" >&2 || fail "QXAPPS.OPT: $(od -c "$dir/QXAPPS.OPT")"
# The defaults: no screen program ("NONE") and the three menus.
[ "$(stat -c %s "$dir/QUANDEL4.CNF")" -eq $((149 + 4 + 3 * 77)) ] ||
  fail "QUANDEL4.CNF is $(stat -c %s "$dir/QUANDEL4.CNF") bytes"
[ "$(head -c 7 "$dir/QUANDEL4.CNF")" = QX40CNF ] || fail "QUANDEL4.CNF lacks its magic"
[ "$(data_files "$dir" | wc -l)" -eq 2 ] || fail "unexpected files: $(data_files "$dir")"
stop_session

# --- The saved files load; leaving with a change asks, and No keeps the file ---
launch "$dir"
wait_for_text "[A] First entry" 20
send_keys M-e
wait_for_text "Alphabetize"
send_keys a
wait_for_text " Enter MENU ITEM Description "
capture | grep -q "\[B\]" || fail "the new entry is not offered as B"
send_text "Second"
send_keys Enter
wait_for_text " Enter the full path  (C:\\QPRO\\Q.EXE). "
send_text "true"
send_keys Enter Enter Enter
wait_for_text "[B] Second"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
wait_for_text " Menu Data has been Modified "
wait_for_text "SAVE file  [Y-N]"
send_keys n
expect_exit_0
cmp -s "$dir/QXAPPS.OPT" "$work/expected.opt" || fail "No still wrote QXAPPS.OPT"
[ "$(data_files "$dir" | wc -l)" -eq 2 ] || fail "unexpected files: $(data_files "$dir")"
echo "PASS"
