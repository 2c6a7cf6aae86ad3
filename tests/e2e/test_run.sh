#!/usr/bin/env bash
# Running the entries of a menu: return codes over the program's output, the
# main screen given back exactly, a full-screen program, Ctrl+C for the
# child only, the swap file, programs that cannot start, a batch file,
# programs and directories given with drive letters.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
quandel=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
demo_cnf=$(demo_config "$quandel")

dir=$work/menus
swap=$work/tmp/QXMENU~~.SWP
mkdir "$dir" "$work/tmp"
cp "$demo_cnf" "$dir/"
printf 'first line of the notes\nsecond line\n' >"$dir/notes.txt"
printf 'only text\n' >"$dir/NOEXEC"
printf '\001\002\003 no program\n' >"$dir/GARBAGE"
chmod +x "$dir/GARBAGE"
cat >"$dir/RUN.BAT" <<'EOF'
#!/bin/sh
printf 'batch args:'; printf ' [%s]' "$@"; echo
echo "batch dir: $(pwd -P)"
exit 4
EOF
chmod +x "$dir/RUN.BAT"
mkdir "$dir/sub"
printf '#!/bin/sh\necho "where: $(pwd -P)"\nexit 5\n' >"$dir/sub/where"
chmod +x "$dir/sub/where"
mkdir -p "$work/ddrive/tools"
printf '#!/bin/sh\necho "on drive d: $(pwd -P)"\nexit 7\n' >"$work/ddrive/tools/hello"
chmod +x "$work/ddrive/tools/hello"
# Paths as the launcher stores them, in upper case: the search ignores case.
upper_dir=$(tr a-z A-Z <<<"$dir")
# The same directory on drive C:, which is the root.
c_dir="C:$(tr / '\\' <<<"$upper_dir")"
{
  printf 'QX40OPT'
  printf '%s\n%s\n%s\n\n' \
    "Exit three" SH "-c 'echo printed-by-child; exit 3'" \
    "Exit zero" SH "-c 'echo ran >ran-zero; read line'" \
    "Pager" LESS "$dir/notes.txt" \
    "Sleeper" SH "-c 'sleep 30'" \
    "No exec" "$upper_dir/NOEXEC" "" \
    "Garbage" "$upper_dir/GARBAGE" "" \
    "Batch" RUN.BAT "one 'two three'" \
    "Missing" NOSUCHPROG "an argument" \
    "Where" "$upper_dir/SUB/WHERE" "" \
    "Drive C program" 'C:\BIN\SH' "-c 'echo on drive c:; pwd -P; exit 6'" \
    "Drive C directory" "$c_dir\\SUB\\WHERE" "" \
    "Drive D program" 'D:\TOOLS\HELLO' "" \
    "Redirect missing" NOSUCHPROG "> notes.txt" \
    "Redirect batch" RUN.BAT "x > notes.txt"
} >"$dir/QXAPPS.OPT"

# end_quiet_run: the entry that exits with 0 is running; it gets the line it
# waits for while the test knows it runs, and the main screen must come back
# with no message.
end_quiet_run() {
  wait_for_file "$dir/ran-zero"
  wait_for_no_text "Q U A N D E L"
  rm "$dir/ran-zero"
  send_keys Enter
  wait_for_screen "$before"
}

# Without the pause (test_pause.sh has it), so a run's end is the main screen.
# TMPDIR, which comes before TMP, is the user's no more.
start_launcher "$quandel" "$dir" TMPDIR= "TMP='$work/tmp'" SHELL=/bin/sh LESS= LESSHISTFILE=- \
  QUANDEL_PAUSE=never "QUANDEL_DRIVE_D='$work/ddrive'"
wait_for_text "[L] Drive D program" 20
wait_for_highlight "Exit three"
before=$(main_screen)

# A line-mode program's output stays under the box with its return code.
send_keys Enter
wait_for_text " Program's return code = 3" 20
capture | grep -q "printed-by-child" || fail "the child's output is not shown"
capture | grep -q "Q U A N D E L" && fail "the main screen is shown under the box"
send_keys Escape
wait_for_no_text "OH-OH ERROR!"
wait_for_screen "$before"

# Return code 0: no message, the same main screen, and the launcher takes keys.
send_keys Down
wait_for_highlight "Exit zero"
before=$(main_screen)
send_keys Enter
end_quiet_run
send_keys Down
wait_for_highlight "Pager"

# A full-screen program; the launcher's screen comes back exactly.
if command -v less >/dev/null; then
  before=$(main_screen)
  send_keys Enter
  wait_for_text "second line" 20
  capture | grep -q "Q U A N D E L" && fail "less did not get the screen"
  send_keys q
  wait_for_screen "$before"
else
  echo "SKIP: less is not installed" >&2
fi

# Ctrl+C ends the child, not the launcher; the swap file lives only as long as the child.
[ ! -e "$swap" ] || fail "a swap file is there before the run"
send_keys d
wait_for_file "$swap"
[ "$(stat -c %a "$swap")" = 600 ] || fail "the swap file is readable by others"
pgrep -x sleep -s "$(ps -o sid= -p "$(pane_pid)" | tr -d " ")" >/dev/null || fail "the program is not running"
# A stop (Ctrl+Z) would hold the terminal for ever: the child is continued.
send_keys C-z C-c
wait_for_text " Program ended by signal SIGINT. " 20
[ ! -e "$swap" ] || fail "the swap file is still there after the run"
[ -z "$(ls -A "$work/tmp")" ] || fail "files left in TMP: $(ls -A "$work/tmp")"
send_keys Escape
wait_for_highlight "Sleeper"
clock_ticks

# A link someone left at the swap file's name costs nothing: the file goes
# to the next name, and nothing is written through the link.
send_keys Up Up
wait_for_highlight "Exit zero"
before=$(main_screen)
ln -s "$work/planted" "$swap"
send_keys b
wait_for_file "$dir/ran-zero"
[ -f "$work/tmp/QXMENU~~.SWQ" ] || fail "the swap file is not at the next name"
end_quiet_run
[ ! -e "$work/planted" ] || fail "the swap file was written through a link"
[ -L "$swap" ] || fail "the link was touched"
rm "$swap"
[ -z "$(ls -A "$work/tmp")" ] || fail "files left in TMP: $(ls -A "$work/tmp")"
send_keys Down Down
wait_for_highlight "Sleeper"
send_keys Up
wait_for_highlight "Pager"

# Programs that cannot be started say why; the launcher goes on.
send_keys Down Down
wait_for_highlight "No exec"
before=$(main_screen)
run_and_report e "Permission denied"
send_keys Escape
wait_for_no_text "OH-OH ERROR!"
wait_for_screen "$before"
run_and_report f "Invalid format"
send_keys Escape
wait_for_highlight "Garbage"

# A program runs in its own directory; the next one starts from the start
# directory again, as does a batch file, which gets its parameters.
run_and_report i " Program's return code = 5" "where: $(realpath "$dir/sub")"
send_keys Escape
wait_for_highlight "Where"
run_and_report g " Program's return code = 4" "batch args: [one] [two three]" \
  "batch dir: $(realpath "$dir")"
send_keys Escape
wait_for_highlight "Batch"

# Drive letters: C: is the root, D: is where QUANDEL_DRIVE_D says; the
# program runs in its directory on that drive.
run_and_report j " Program's return code = 6" "on drive c:" "$(realpath /bin)"
send_keys Escape
wait_for_highlight "Drive C program"
run_and_report k " Program's return code = 5" "where: $(realpath "$dir/sub")"
send_keys Escape
wait_for_highlight "Drive C directory"
run_and_report l " Program's return code = 7" "on drive d: $(realpath "$work/ddrive/tools")"
send_keys Escape
wait_for_highlight "Drive D program"

# A program that is not found goes to the command processor, which says so.
send_keys h
wait_for_text "Press any key..." 20
capture | grep -q "NOSUCHPROG" || fail "the command processor's output is not shown"
send_keys Escape
wait_for_text " Program's return code = 127"
send_keys Escape
wait_for_highlight "Missing"
clock_ticks

# The command processor's two routes take the parameters as a program
# does: a redirection is refused, runs nothing, and the notice says why and
# what to do instead.
notes=$(cat "$dir/notes.txt")
for key in m n; do
  send_keys "$key"
  wait_for_text " The parameters hold  >  (shell syntax). " 20
  capture | grep -qF -- "path  sh  and the parameters  -c '...'" ||
    fail "the refusal does not say what to do instead"
  send_keys Escape
  wait_for_no_text "NOTICE"
  [ "$(cat "$dir/notes.txt")" = "$notes" ] || fail "entry $key wrote to notes.txt"
done
capture | grep -q "Press any key" && fail "a refused entry ran the command processor"
wait_for_highlight "Redirect batch"

# After the runs the mouse works as at start: a click on a row highlights
# it, a second one runs it.
wait_for_format '#{mouse_any_flag}' 1
click 20 8
wait_for_highlight "Exit zero"
before=$(main_screen)
click 20 8
end_quiet_run

send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
echo "PASS"
