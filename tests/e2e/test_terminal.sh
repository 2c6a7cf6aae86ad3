#!/usr/bin/env bash
# The terminal back end in tmux: glyphs, colours, keys, a child program,
# window sizes, idle CPU and giving the terminal back on SIGTERM.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
probe=$(realpath "$3")
source "$(dirname "$0")/lib.sh"

# Without a terminal: one line and exit code 1.
set +e
"$probe" </dev/null >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a terminal the exit code was $status"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without a terminal: $(cat "$work/err")"

run_probe() { # environment assignments
  start_session "$work" "printf 'USER-SCREEN\\n'; env $1 '$probe'; echo EXIT=\$?; exec sleep 600"
  wait_for_text "tick"
}
probe_pid() { pgrep -P "$(pane_pid)" -x quandel_probe; }

run_probe TERM=tmux-256color
wait_for_text "╔═╗║╚╝┌─┐│└┘░▒▓█■☺"
capture | grep -q "BOTTOM-ROW" || fail "row 25 is missing"
capture | grep -q "USER-SCREEN" && fail "the launcher is not on the alternate screen"
# 256 colours: the PC's own values, the cube's nearest.
colours=$(capture -e)
grep -qF $'\e[38;5;231m\e[48;5;19mWHITE-ON-BLUE' <<<"$colours" || fail "1Fh is not white on blue"
grep -qF $'\e[38;5;227m\e[48;5;124mYELLOW-ON-RED' <<<"$colours" || fail "4Eh is not yellow on red"
grep -qF $'\e[38;5;227m\e[48;5;127mYELLOW-ON-MAGENTA' <<<"$colours" ||
  fail "5Eh is not yellow on magenta"
[ "$(pane_format '#{cursor_flag} #{cursor_x},#{cursor_y}')" = "1 5,10" ] || fail "cursor not shown at 5,10"

# Window sizes: 80x24 leaves out row 25; smaller asks for a larger window.
resize_session 80 24
wait_for_no_text "BOTTOM-ROW"
capture | grep -q "WHITE-ON-BLUE" || fail "the screen was not redrawn after the resize"
resize_session 60 20
wait_for_text "Please make the window at least 80x24"
resize_session 80 25
wait_for_text "BOTTOM-ROW"

send_keys F1 Escape Up a C-c M-x
wait_for_text "keys: 315 27 328 97 3 301"

# A line-mode child's output stays visible under what the launcher draws after it.
send_keys r
wait_for_text "result: Exited 3"
capture | grep -q "CHILD-OUTPUT" || fail "the child's output was not kept"
send_keys n
wait_for_text "result: NotStarted 2"
# What is typed once a child runs is the child's: nothing waits for the
# input to fall quiet and swallows it.
send_keys d
wait_for_text "READY"
send_text ZZZ
wait_for_text "result: Exited 0"
capture | grep -qF "TYPED=[ZZZ]" || fail "input typed for the child did not reach it"
# A full-screen child that leaves the alternate screen: the launcher goes back to it.
send_keys f
wait_for_text "WHITE-ON-BLUE"
wait_for_format '#{alternate_on}' 1
capture | grep -q "USER-SCREEN" && fail "the launcher draws over the user's screen"

# Idle CPU: reported as a figure; only clear busy-waiting fails.
pid=$(probe_pid)
before=$(cpu_ticks "$pid")
sleep 3
after=$(cpu_ticks "$pid")
hz=$(getconf CLK_TCK)
percent=$(((after - before) * 100 / (3 * hz)))
echo "idle CPU: ${percent}% ($((after - before)) ticks in 3 s)" >&2
[ "$percent" -lt 20 ] || fail "idle CPU ${percent}%"

# SIGTERM gives the user's screen back, cursor shown, pointer reports off,
# and ends with 128 + its number.
send_keys m
wait_for_format '#{mouse_any_flag}' 1
kill -TERM "$(probe_pid)"
wait_for_text "EXIT=143"
capture | grep -q "USER-SCREEN" || fail "the user's screen did not come back"
capture | grep -q "tick" && fail "the launcher's screen is still shown"
[ "$(pane_format '#{cursor_flag} #{alternate_on} #{mouse_any_flag}')" = "1 0 0" ] ||
  fail "cursor, alternate screen or pointer reports not given back"
stop_session
# SIGHUP and SIGINT end it the same way.
for ending in HUP:129 INT:130; do
  run_probe TERM=tmux-256color
  kill -"${ending%:*}" "$(probe_pid)"
  wait_for_text "EXIT=${ending#*:}"
  capture | grep -q "USER-SCREEN" || fail "the user's screen did not come back after SIG${ending%:*}"
  stop_session
done

# With 8 colours bright foregrounds are bold; QUANDEL_MOUSE=0 keeps the mouse off.
run_probe "TERM=screen QUANDEL_MOUSE=0"
colours=$(capture -e)
white=$(grep WHITE-ON-BLUE <<<"$colours")
# tmux leaves out a colour that the cell before had too (light grey here).
grep -qE $'\e\\[1m(\e\\[37m)?\e\\[44mWHITE-ON-BLUE' <<<"$white" ||
  fail "with 8 colours 1Fh is not bold white on blue: $(cat -v <<<"$white")"
grep -qF $'\e[1m\e[33m\e[41mYELLOW-ON-RED' <<<"$colours" || fail "with 8 colours 4Eh is not bold"
send_keys m
wait_for_text "keys: 109"
[ "$(pane_format '#{mouse_any_flag}')" = 0 ] || fail "QUANDEL_MOUSE=0 did not keep the mouse off"
send_keys q
wait_for_text "EXIT=0"
stop_session

# The terminal's own palette when asked for; direct colour where COLORTERM says so.
run_probe "TERM=tmux-256color QUANDEL_PALETTE=terminal"
grep -qF $'\e[97m\e[44mWHITE-ON-BLUE' <<<"$(capture -e)" ||
  fail "QUANDEL_PALETTE=terminal does not give the terminal's white on blue"
send_keys q
wait_for_text "EXIT=0"
stop_session
run_probe "TERM=tmux-256color COLORTERM=truecolor"
grep -qF $'\e[38;2;255;255;255m\e[48;2;0;0;170mWHITE-ON-BLUE' <<<"$(capture -e)" ||
  fail "COLORTERM=truecolor does not give the PC's white on blue"
send_keys q
wait_for_text "EXIT=0"
stop_session

# tmux 3.3 repeats ASCII only: a launcher that cannot see TMUX (through ssh
# or sudo) with a TERM that has REP must show the same cells.
pattern_rows() { capture | sed -n 2,6p; }
run_probe TERM=xterm-256color
with_tmux=$(pattern_rows)
grep -qF "$(printf '▓%.0s' $(seq 20))$(printf '═%.0s' $(seq 20))$(printf -- '-%.0s' $(seq 20))" \
  <<<"$with_tmux" || fail "the runs of one glyph are not shown"
send_keys q
wait_for_text "EXIT=0"
stop_session
run_probe "-u TMUX TERM=xterm-256color"
[ "$(pattern_rows)" = "$with_tmux" ] || fail "without TMUX the cells differ"
send_keys q
wait_for_text "EXIT=0"
stop_session

# A larger window: the grid centred, the terminal's own background around
# it; a resize puts it back in place.
start_session "$work" "env TERM=tmux-256color '$probe'; exec sleep 600" 100 31
wait_for_text "tick"
[ "$(capture | sed -n 5p)" = "          WHITE-ON-BLUE" ] || fail "the grid is not centred in 100x31"
capture -e | sed -n 1,3p | grep -q $'\e\\[4[0-9;]' && fail "the rows above the grid are coloured"
resize_session 80 25
wait_for_text "tick"
for ((i = 0; i < 50; i++)); do
  [ "$(capture | sed -n 2p)" = "WHITE-ON-BLUE" ] && break
  sleep 0.1
done
[ "$(capture | sed -n 2p)" = "WHITE-ON-BLUE" ] || fail "the grid did not move back after a resize"
stop_session

# A crash puts the terminal back before the process dies of its signal.
run_probe TERM=tmux-256color
send_keys m
wait_for_format '#{mouse_any_flag}' 1
kill -SEGV "$(probe_pid)"
wait_for_text "EXIT=139"
capture | grep -q "USER-SCREEN" || fail "the user's screen did not come back after a crash"
[ "$(pane_format '#{cursor_flag} #{alternate_on} #{mouse_any_flag}')" = "1 0 0" ] ||
  fail "cursor, alternate screen or pointer reports not given back after a crash"
stop_session

# A terminal that goes away ends the launcher even without a hang-up signal
# (in a session of its own, so only its reads tell it): it must not stay.
run_probe "TERM=tmux-256color setsid"
pid=$(probe_pid)
[ -n "$pid" ] || fail "no launcher process"
stop_session
for ((i = 0; i < 50; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  fail "the launcher stayed after its terminal went away"
fi
echo "PASS"
