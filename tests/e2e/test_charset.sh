#!/usr/bin/env bash
# The launcher's bytes outside UTF-8 and colour: a Latin-1 locale gets
# Latin-1 and the line-drawing set, never UTF-8 or C1 controls, and its
# typed characters are read in Latin-1;
# QUANDEL_CHARSET=ascii gets ASCII only; on a terminal without colours the
# highlight bar still stands out and moves; inside tmux a TERM that names
# the outer terminal (and its REP) gives the same screen as tmux's own.
# Arguments: the launcher, the source tree, the terminal probe.
set -euo pipefail
quandel=$(realpath "$1")
probe=$(realpath "$3")
source "$(dirname "$0")/lib.sh"
demo=$(dirname "$(demo_config "$quandel")")
dir=$work/demo
mkdir "$dir"
cp -R "$demo"/. "$dir"/

# A Latin-1 locale of the test's own, so that nothing needs installing.
locales=$work/locales
mkdir "$locales"
localedef -i en_US -f ISO-8859-1 "$locales/en_US.ISO-8859-1" ||
  fail "localedef could not make a Latin-1 locale"
[ "$(LOCPATH="$locales" LC_ALL=en_US.ISO-8859-1 locale charmap)" = ISO-8859-1 ] ||
  fail "the Latin-1 locale is not used"

# record_launcher FILE VAR=VALUE...: the launcher in the demo directory, its
# output copied to FILE from the first byte (it starts once the copy runs).
record_launcher() {
  local file=$1
  shift
  start_session "$dir" "until [ -e '$work/go' ]; do sleep 0.05; done; env HOME='$dir' \
TERM=tmux-256color $* '$quandel'; echo EXIT=\$?; exec sleep 600"
  tmx pipe-pane -t main -o "cat >'$file'"
  touch "$work/go"
  wait_for_text "[A] Text editor" 20
}

# leave_launcher FILE: Exit - NO SAVE, and the whole output is in FILE.
leave_launcher() {
  send_keys M-x
  wait_for_text "Exit - NO SAVE"
  send_keys x
  wait_for_text "EXIT=" 20
  capture | grep -q "EXIT=0" || fail "the exit code was not 0"
  local i
  for ((i = 0; i < 100; i++)); do
    grep -q "EXIT=" "$1" && break
    sleep 0.1
  done
  stop_session
  rm -f "$work/go"
}

# Some screens beyond the first: a highlight move and two pull-downs.
browse() {
  send_keys Down M-m
  wait_for_text "Games"
  send_keys Escape M-s
  wait_for_text "Auto Save"
  send_keys Escape
  wait_for_no_text "Auto Save"
}

# bytes_outside SET FILE: how many bytes of FILE are not in the tr SET.
bytes_outside() { LC_ALL=C tr -d "$1" <"$2" | wc -c; }

# --- Latin-1: text, escape sequences and the line-drawing set only ---
record_launcher "$work/latin1" LOCPATH="$locales" LANG=en_US.ISO-8859-1 LC_ALL=en_US.ISO-8859-1
browse
leave_launcher "$work/latin1"
# Printable Latin-1, ESC, BS, LF, CR, SO and SI (the line-drawing set), BEL.
bad=$(bytes_outside '\033\010\012\015\016\017\007\040-\176\240-\377' "$work/latin1")
[ "$bad" -eq 0 ] || fail "$bad bytes invalid in Latin-1 text: $(LC_ALL=C tr -d '\000-\177\240-\377' <"$work/latin1" | od -An -tx1 | head -3)"
LC_ALL=C grep -q $'\x0e' "$work/latin1" || fail "the lines were not drawn with the line-drawing set"

# --- Typed in Latin-1: E9h is é (130), not Alt+I; UTF-8's é is nothing ---
start_session "$work" "env LOCPATH='$locales' LC_ALL=en_US.ISO-8859-1 TERM=tmux-256color \
'$probe'; exec sleep 600"
wait_for_text "keys:"
send_keys -H e9 c3 a9 a3
send_keys x
wait_for_text "keys: 130 156 120"
stop_session

# --- QUANDEL_CHARSET=ascii: every byte ASCII, even in a UTF-8 locale ---
record_launcher "$work/ascii" QUANDEL_CHARSET=ascii
capture | sed -n 3p | grep -qx '#\{80\}' || fail "the background pattern is not #: $(capture | sed -n 3p)"
browse
leave_launcher "$work/ascii"
bad=$(bytes_outside '\000-\177' "$work/ascii")
[ "$bad" -eq 0 ] || fail "$bad bytes outside ASCII with QUANDEL_CHARSET=ascii"

# --- No colours: the highlight row looks unlike its neighbours, and moves ---
start_session "$dir" "env HOME='$dir' TERM=xterm-mono '$quandel'; echo EXIT=\$?; exec sleep 600"
wait_for_text "[A] Text editor" 20
# looks ROW: the attribute sequences of a screen row, without its text.
looks() { capture -e | sed -n "$1p" | grep -ao $'\e\\[[0-9;]*m' | tr -d '\n'; }
wait_for_looks() { # ROW1 ROW2 relation(= or !=)
  local i
  for ((i = 0; i < 50; i++)); do
    if [ "$3" = "=" ]; then [ "$(looks "$1")" = "$(looks "$2")" ] && return 0; fi
    if [ "$3" = "!=" ]; then [ "$(looks "$1")" != "$(looks "$2")" ] && return 0; fi
    sleep 0.1
  done
  fail "rows $1 and $2 do not look $3: \"$(looks "$1")\" \"$(looks "$2")\""
}
wait_for_looks 7 8 "!="
wait_for_looks 8 9 "="
capture -e | grep -qa $'\e\\[\\(3[0-7]\\|4[0-7]\\|38\\|48\\|9[0-7]\\)' &&
  fail "colours were sent to a terminal without colours"
send_keys Down
wait_for_looks 7 9 "="
wait_for_looks 8 7 "!="
wait_for_looks 8 9 "!="
stop_session

# --- TERM=xterm-256color inside tmux: the screen tmux-256color gives ---
for term in tmux-256color xterm-256color; do
  start_session "$dir" "env HOME='$dir' TERM=$term '$quandel'; exec sleep 600"
  wait_for_text "[A] Text editor" 20
  send_keys Down M-m
  wait_for_text "Games"
  send_keys Escape
  wait_for_no_text "Games"
  capture | head -n 24 >"$work/screen.$term"  # the clock line may tick between the two
  stop_session
done
cmp -s "$work/screen.tmux-256color" "$work/screen.xterm-256color" ||
  fail "TERM=xterm-256color inside tmux shows another screen: $(diff "$work/screen.tmux-256color" "$work/screen.xterm-256color" | head -5)"
