#!/usr/bin/env bash
# Menus that two launchers, or a launcher and an editor, share: every order
# of "change, save" in two launchers on one directory ends with both
# changes or with the user asked first; an editor's change is shown after
# switching to the menu and never overwritten without the question; a
# launcher ended by SIGTERM leaves a changed file alone and writes its
# entries beside it.
# Arguments: the launcher, the source tree, the terminal probe, the DOS
# program maker.
set -euo pipefail
quandel=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
demo_cnf=$(demo_config "$quandel")

# Two launchers, A and B, each on a tmux server of its own; `on X` points
# the helpers at X's.
declare -A socket
on() { E2E_SOCKET=${socket[$1]}; }
trap 'for s in "${socket[@]}"; do E2E_SOCKET=$s; e2e_cleanup; done; rm -rf "$work"' EXIT

dir=$work/menus
base=$'QX40OPTBase\nTRUE\n\n\n'

start_both() {
  rm -rf "$dir"
  mkdir "$dir"
  cp "$demo_cnf" "$dir/"
  printf '%s' "$base" >"$dir/QXAPPS.OPT"
  printf 'QX40OPTOther\nTRUE\n\n\n' >"$dir/QXUTIL.OPT"
  local x
  for x in A B; do
    start_launcher "$quandel" "$dir"
    socket[$x]=$E2E_SOCKET
    wait_for_text "[A] Base" 20
  done
}

stop_both() {
  local x
  for x in A B; do
    on "$x"
    stop_session
  done
}

# add NAME: the launcher in focus adds an entry of that description.
add() {
  send_keys M-e
  wait_for_text "Alphabetize"
  send_keys a
  wait_for_text " Enter MENU ITEM Description "
  send_text "$1"
  send_keys Enter
  wait_for_text " Enter the full path  (C:\\QPRO\\Q.EXE). "
  send_text "true"
  send_keys Enter Enter Enter
  wait_for_text "] $1"
}

# has NAME: the menu file holds an entry of that description.
has() { grep -qxE -- "(QX40OPT)?$1" "$dir/QXAPPS.OPT"; }

# save NAME: F2 in the launcher in focus; "saved" when the file took its
# entry NAME, "asked" when the changed-file question came up instead.
save() {
  send_keys F2
  local i
  for ((i = 0; i < 100; i++)); do
    if capture | grep -qF " Menu file changed on disk "; then
      capture | grep -qF "Overwrite - Reload - Cancel" || fail "the question lacks its answers"
      echo asked
      return
    fi
    if has "$1"; then
      echo saved
      return
    fi
    sleep 0.1
  done
  fail "F2 neither saved $1 nor asked"
}

# --- Every interleaving of "change, save" in A and in B ---
for order in AABB ABAB ABBA BAAB BABA BBAA; do
  start_both
  declare -A step=([A]=0 [B]=0)
  asked=""
  for ((k = 0; k < 4; k++)); do
    x=${order:k:1}
    on "$x"
    if [ "${step[$x]}" -eq 0 ]; then
      add "From$x"
    elif [ "$(save "From$x")" = asked ]; then
      # Nothing is lost without the answer: Reload shows the other's
      # entry, and the change made again is saved with it.
      asked+=$x
      send_keys r
      wait_for_no_text " Menu file changed on disk "
      capture | grep -qF "From$x" && fail "$order: Reload kept the dropped entry on screen"
      add "From$x"
      [ "$(save "From$x")" = saved ] || fail "$order: asked again after Reload"
    fi
    step[$x]=$((step[$x] + 1))
  done
  # Whoever saved second was asked: the file changed after they read it.
  second=$(grep -o '.' <<<"$order" | awk '{ n[$1]++; if (n[$1] == 2) print $1 }' | tail -n 1)
  [ "$asked" = "$second" ] || fail "$order: asked '$asked', expected '$second'"
  has Base && has FromA && has FromB || fail "$order: $(tr '\n' '|' <"$dir/QXAPPS.OPT")"
  [ -z "$(find "$dir" -name '.*' -o -name '*-[0-9].OPT')" ] || fail "$order: left $(ls -A "$dir")"
  stop_both
done

# --- An editor's change: shown after switching to the menu, never overwritten unasked ---
start_both
on B
stop_session
on A
printf 'Edited\nTRUE\n\n\n' >>"$dir/QXAPPS.OPT"
send_keys M-m
wait_for_text "Utilities"
send_keys u
wait_for_text "[A] Other"
send_keys M-m
wait_for_text "Applications"
send_keys a
wait_for_text "[B] Edited"
printf 'Again\nTRUE\n\n\n' >>"$dir/QXAPPS.OPT"
add Mine
[ "$(save Mine)" = asked ] || fail "the editor's second change was about to be overwritten"
send_keys c
wait_for_no_text " Menu file changed on disk "
has Again && ! has Mine || fail "Cancel wrote the file"
capture | grep -qF "] Mine" || fail "Cancel dropped the entry on screen"
[ "$(save Mine)" = asked ] || fail "a second F2 did not ask again"
send_keys o
for ((i = 0; i < 100; i++)); do has Mine && break; sleep 0.1; done
has Mine && has Edited && ! has Again || fail "Overwrite: $(tr '\n' '|' <"$dir/QXAPPS.OPT")"
grep -qx Again "$dir/QXAPPS.BAK" || fail "the overwritten version is not the backup"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
expect_exit_0
stop_session

# --- SIGTERM with automatic save: the changed file stays, the entries go beside it ---
start_both
on B
stop_session
on A
add Late
printf 'Edited\nTRUE\n\n\n' >>"$dir/QXAPPS.OPT"
kill -TERM "$(pgrep -P "$(pane_pid)" -x quandel)"
wait_for_text "EXIT=143" 20
has Edited && ! has Late || fail "SIGTERM overwrote the changed file"
grep -qx Late "$dir/QXAPPS-1.OPT" || fail "the entries were not saved beside the file"
capture -J | grep -qF "QXAPPS.OPT changed while Quandel ran; its version is in $dir/QXAPPS-1.OPT" ||
  fail "no line named the file beside it"
echo "PASS"
