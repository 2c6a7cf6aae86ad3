# Shared helpers for the end-to-end tests: a private tmux server with one
# session "main", keys, screen captures and bounded waits. Source it; the
# server is killed when the script ends.

# Each session gets a server of its own, so a new one never meets one that
# is still shutting down.
E2E_SESSIONS=0
E2E_SOCKET="quandel-$$-0"
tmx() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }
e2e_cleanup() { tmx kill-server >/dev/null 2>&1 || true; }
# The scripts' scratch directory, $work, removed with the server at the end;
# the locale is fixed so glyphs arrive as UTF-8 whatever the caller has.
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
# tmux leaves its socket files behind when a server is killed: keep them in $work.
export TMUX_TMPDIR=$work
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The test build's leak check stops the launcher with ptrace as it exits; when
# the session's shell dies of the same hang-up, the kernel's SIGCONT can undo
# that stop, and the launcher is left spinning for ever. The unit tests keep
# the leak check; here it is off.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# start_session DIR COMMAND [COLS ROWS]: runs COMMAND (a shell command line)
# in DIR in a detached window of 80x25 unless told otherwise. tmux holds a
# lone Esc for 500 ms by default, so escape-time is 0.
start_session() {
  local dir=$1 cmd=$2 cols=${3:-80} rows=${4:-25}
  E2E_SESSIONS=$((E2E_SESSIONS + 1))
  E2E_SOCKET="quandel-$$-$E2E_SESSIONS"
  tmx new-session -d -s main -x "$cols" -y "$rows" -c "$dir" "$cmd" \; \
    set-option -s escape-time 0 \; set-option -g remain-on-exit on
}
stop_session() { e2e_cleanup; }
resize_session() { tmx resize-window -t main -x "$1" -y "$2"; }

# send_keys KEY...: tmux key names (Enter, Escape, F1, C-c, M-x) or text.
send_keys() { tmx send-keys -t main "$@"; }
send_text() { tmx send-keys -t main -l "$1"; }
# capture [-e]: the visible screen, -e with the colour sequences.
capture() { tmx capture-pane -p -t main "$@"; }
# pane_format FORMAT: a tmux format of the pane (#{cursor_flag}, #{alternate_on} ...).
pane_format() { tmx display-message -p -t main "$1"; }
pane_pid() { pane_format '#{pane_pid}'; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  capture >&2 || true
  exit 1
}

# wait_for_text TEXT [SECONDS]: polls the screen until TEXT is on it.
wait_for_text() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    capture | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "\"$text\" did not appear within ${limit}s"
}

# wait_for_no_text TEXT [SECONDS]: polls until TEXT is gone.
wait_for_no_text() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    capture | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  fail "\"$text\" was still there after ${limit}s"
}

# wait_for_format FORMAT VALUE [SECONDS]: polls until the pane format has that value.
wait_for_format() {
  local format=$1 value=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    [ "$(pane_format "$format")" = "$value" ] && return 0
    sleep 0.1
  done
  fail "$format was \"$(pane_format "$format")\", not \"$value\", after ${limit}s"
}

# cpu_ticks PID: user plus system time so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# highlighted: the description under the main screen's highlight bar. In the
# demo colours the bar is the only item text on a black background (the
# PC's black, colour 16 of the 256, or the terminal's own, 40).
highlighted() {
  capture -e | sed -n 7,19p | grep -aoE $'\e\\[(40|48;5;16)m [^\e]*' |
    sed -E $'s/^\e\\[(40|48;5;16)m //; s/ *$//'
}

# wait_for_highlight DESCRIPTION [SECONDS]: polls until the bar is on that item.
wait_for_highlight() {
  local want=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    [ "$(highlighted)" = "$want" ] && return 0
    sleep 0.1
  done
  fail "the highlight is on \"$(highlighted)\", not \"$want\""
}

# start_launcher QUANDEL DIR [VAR=VALUE...]: the launcher in DIR with its home
# there too, after a line of the user's own; its exit code is shown after it.
# The launcher finds the built help file beside its build, so no start waits
# on " Help file not found! ".
start_launcher() {
  local quandel=$1 dir=$2
  shift 2
  start_session "$dir" "printf 'USER-SCREEN\\n'; env HOME='$dir' TERM=tmux-256color \
LANG=C.UTF-8 LC_ALL=C.UTF-8 $* '$quandel'; echo EXIT=\$?; exec sleep 600"
}

# expect_exit_0: the launcher ended with 0 and gave the terminal back.
expect_exit_0() {
  wait_for_text "EXIT=" 20
  capture | grep -q "EXIT=0" || fail "the exit code was not 0"
  [ "$(pane_format '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')" = "0 1 0" ] ||
    fail "alternate screen, cursor or mouse reports not given back"
  capture | grep -q "USER-SCREEN" || fail "the user's screen did not come back"
  if capture | grep -q "Q U A N D E L"; then fail "the launcher's screen is still shown"; fi
}

# demo_file QUANDEL NAME: a file that the build wrote for the demo directory
# next to the launcher's build; demo_config QUANDEL: its configuration file.
demo_file() {
  local file
  file=$(dirname "$1")/../data/demo/$2
  [ -f "$file" ] || fail "no generated $2 at $file"
  echo "$file"
}
demo_config() { demo_file "$1" QUANDEL4.CNF; }

# data_files DIR: the names in DIR.
data_files() { ls -A "$1"; }

# main_screen: everything but the clock line, with colours.
main_screen() { capture -e | head -n 24; }
# wait_for_screen SCREEN: polls until the screen is SCREEN again; an error
# box seen meanwhile fails.
wait_for_screen() {
  local want=$1 now i
  for ((i = 0; i < 200; i++)); do
    now=$(main_screen)
    [ "$now" = "$want" ] && return 0
    grep -q "OH-OH ERROR" <<<"$now" && fail "an error box appeared"
    sleep 0.1
  done
  diff <(echo "$want") <(main_screen) >&2 || true
  fail "the main screen did not come back"
}

# clock_ticks: the clock line changes within a few seconds.
clock_ticks() {
  local clock i
  clock=$(capture | sed -n 25p)
  for ((i = 0; i < 50; i++)); do
    [ "$(capture | sed -n 25p)" != "$clock" ] && return 0
    sleep 0.1
  done
  fail "the clock did not tick"
}

# click COLUMN ROW: a left click in the SGR form, 1-based like the screen.
click() { send_text $'\e'"[<0;$1;$2M"$'\e'"[<0;$1;$2m"; }

# wait_for_file PATH [SECONDS]: polls until PATH exists.
wait_for_file() {
  local path=$1 limit=${2:-20} i
  for ((i = 0; i < limit * 10; i++)); do
    [ -e "$path" ] && return 0
    sleep 0.1
  done
  fail "$path did not appear within ${limit}s"
}

# run_and_report KEY TEXT...: runs the entry of that hot letter and expects
# an error box with the first TEXT over a screen showing the others.
run_and_report() {
  local key=$1 text
  shift
  send_keys "$key"
  wait_for_text "$1" 20
  for text in "$@"; do capture | grep -qF -- "$text" || fail "\"$text\" is not shown"; done
  capture | grep -q "OH-OH ERROR!" || fail "\"$1\" is not in an error box"
}
