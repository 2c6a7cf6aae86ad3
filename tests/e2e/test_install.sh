#!/usr/bin/env bash
# The launcher installed into a prefix other than the configured one: the
# layout, the man page, the command line, and a first start from an empty
# directory that sets up ~/.config/quandel from the demo menus and finds the
# help file beside the binary; -d names a directory that is used as it is.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
quandel=$(realpath "$1")
source_tree=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
build=$(dirname "$quandel")/..

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$(realpath -m "$configured")" != "$prefix" ] || fail "the test prefix is the configured one"
bin=$prefix/bin/quandel

# --- The layout ---
for f in bin/quandel share/quandel/QUANDEL4.HLP share/quandel/demo/QUANDEL4.CNF \
  share/quandel/demo/QXAPPS.OPT share/man/man1/quandel.1.gz share/doc/quandel/README.md \
  share/doc/quandel/platform.md share/doc/quandel/copyright share/doc/quandel/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
# The installed README names only what is installed: no source tree paths.
grep -nE '(^|[^a-z])(tools|docs|src|tests)/' "$prefix/share/doc/quandel/README.md" &&
  fail "the installed README names a path of the source tree"

[ -x "$bin" ] && [ -x "$prefix/share/quandel/demo/DEMO.BAT" ] || fail "lost execute bits"
[ "$(find "$prefix" -name QUANDEL4.HLP | wc -l)" -eq 1 ] || fail "the help file is installed twice"

# --- The man page renders without a warning ---
man_page=$prefix/share/man/man1/quandel.1.gz
warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man reports: $warnings"
rendered=$(MANWIDTH=80 man -l "$man_page" 2>/dev/null)

# --- The command line, without a terminal ---
help=$("$bin" --help) || fail "--help did not exit with 0"
[ "$(head -n 1 <<<"$help")" = "Usage: quandel [-d DIR] [--menu NAME] [--locked]" ] ||
  fail "--help: $(head -n 1 <<<"$help")"
[ "$("$bin" --version)" = "Quandel 4.03" ] || fail "--version did not print the version"
# Every variable a user can set, as the Settings table lists them (build
# settings aside), has its line in --help and in the man page.
variables=$(grep '^| `QUANDEL_' "$source_tree/docs/platform.md" | grep -v '(build setting)' |
  grep -o '^| `QUANDEL_[A-Z_]*`' | tr -d '|` ')
for v in $variables QUANDEL_CHARSET QUANDEL_PAUSE; do
  grep -qE "^  $v +[^ ]" <<<"$help" || fail "--help has no line for $v"
  grep -qE "^ +$v\$" <<<"$rendered" || fail "the man page has no entry for $v"
done
set +e
"$bin" --no-such-option >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" -eq 2 ] || fail "an unknown option gave exit code $code"
[ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
grep -q "unknown option '--no-such-option'" "$work/err" || fail "the error: $(cat "$work/err")"
mkdir "$work/no-tty-home"
set +e
env HOME="$work/no-tty-home" "$bin" </dev/null >/dev/null 2>"$work/err"
code=$?
set -e
[ "$code" -eq 1 ] && grep -q "needs a terminal" "$work/err" || fail "without a terminal: $code"
[ -z "$(ls -A "$work/no-tty-home")" ] || fail "files were made without a terminal"

# run_installed DIR HOME [ARGS]: the installed launcher in DIR with that home
# and nothing else that names a directory; the shell's screen shows what it
# printed before and its exit code after.
run_installed() {
  start_session "$1" "printf 'USER-SCREEN\\n'; env -u XDG_CONFIG_HOME -u QUANDEL_WORKDIR \
HOME='$2' TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$bin' ${3:-}; echo EXIT=\$?; \
exec sleep 600"
}

# --- A first start from an empty directory: the demo menus, and help on F1 ---
home=$work/home
empty=$work/empty
mkdir "$home" "$empty"
run_installed "$empty" "$home"
wait_for_text "Text editor (nano)" 20
send_keys F1
wait_for_text "THE MAIN SCREEN"
wait_for_text "[ESC] to return"
send_keys Escape
wait_for_no_text "THE MAIN SCREEN"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
capture -J | grep -qF "Quandel keeps your menus in $home/.config/quandel (set up from the demo menus)." ||
  fail "no line said where the menus are"
stop_session
config=$home/.config/quandel
for f in QUANDEL4.CNF QXAPPS.OPT DEMO.BAT; do
  cmp -s "$config/$f" "$prefix/share/quandel/demo/$f" || fail "$f was not set up from the demo"
done
[ -x "$config/DEMO.BAT" ] || fail "DEMO.BAT lost its execute bit"
[ ! -e "$config/QUANDEL4.HLP" ] || fail "the help file was copied to the user"
[ -z "$(ls -A "$empty")" ] || fail "files were written to the current directory"

# The second start uses the directory as it is, without a word.
run_installed "$empty" "$home"
wait_for_text "Text editor (nano)" 20
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
capture | grep -q "Quandel keeps" && fail "the set-up line came again"
stop_session

# --- --menu: a name in any case, or a data file's name, starts on that menu ---
for name in games QXGAME.opt; do
  run_installed "$empty" "$home" "--menu $name"
  wait_for_text "Number guessing" 20
  send_keys M-x
  wait_for_text "Exit - NO SAVE"
  send_keys x
  expect_exit_0
  stop_session
done
# A name that is not there: one line, exit code 2, the screen untouched.
run_installed "$empty" "$home" "--menu Nowhere"
wait_for_text "EXIT=2"
capture -J | grep -qF "quandel: there is no menu 'Nowhere' (the menus are: Applications, Utilities, Games)" ||
  fail "no line about the unknown menu: $(capture -J)"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "the screen was taken for an unknown menu"
stop_session

# --- -d DIR without a configuration: the first-start flow there, no demo ---
named=$work/named
other_home=$work/other-home
mkdir "$named" "$other_home"
run_installed "$empty" "$other_home" "-d '$named'"
wait_for_text " Cannot open QUANDEL4.CNF file." 20
wait_for_text " The configuration  file was not found. " 20
send_keys Enter
wait_for_text " Menu Data File not found "
send_keys a
expect_exit_0
stop_session
[ -z "$(ls -A "$other_home")" ] || fail "-d still set up the default directory"

# --- A directory that is not there: one line and exit code 1, screen untouched ---
run_installed "$empty" "$home" "--directory '$work/missing'"
wait_for_text "EXIT=1"
capture -J | grep -qF "quandel: cannot work in $work/missing: No such file or directory" ||
  fail "no line about the missing directory"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "the screen was taken"
echo "PASS"
