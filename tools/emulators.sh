#!/usr/bin/env bash
# Drives real terminal emulators under Xvfb, for checks by hand of how the
# launcher looks and behaves in each of them.
#
#   tools/emulators.sh install            Debian packages (as root)
#   tools/emulators.sh start NAME CMD...  Xvfb (once), then emulator NAME running CMD
#   tools/emulators.sh keys KEY...        xdotool key names (a, Return, alt+x, F1)
#   tools/emulators.sh type TEXT          types TEXT
#   tools/emulators.sh shot FILE.png      screenshot of the display's top-left 900x600
#   tools/emulators.sh stop               ends the emulator that start began
#   tools/emulators.sh stop-x             ends the Xvfb that start began
#   tools/emulators.sh check-alt [NAME]   Alt+M after two programs and in the
#                                         shell after the end (xfce4 unless named);
#                                         prints the screenshots to look at
#   tools/emulators.sh check-rep          tmux (inside xterm) with TERM=xterm-256color:
#                                         the cells with TMUX set and unset must match
#
# QUANDEL is the launcher to check (build/test/src/quandel unless set); the
# checks run it on the demo menus in a HOME of their own under $state.
#
# NAME: xterm (grey on black), xterm-light (black on white), alacritty, st,
# urxvt, xfce4 (VTE), screen and tmux (each inside xterm). EMU_OPTS adds
# options to the emulator's command line (to screen's or tmux's for those),
# EMU_XTERM_OPTS to xterm's. DISPLAY is :${EMU_DISPLAY:-42}; the pids are
# kept in ${EMU_STATE:-/tmp/quandel-emulators}; the screen session and tmux
# socket are named ${EMU_SESSION:-quandel-emu}, so that checks side by side
# keep apart.
set -euo pipefail

export DISPLAY=:${EMU_DISPLAY:-42}
state=${EMU_STATE:-/tmp/quandel-emulators}
mkdir -p "$state"
geometry=100x30
session=${EMU_SESSION:-quandel-emu}  # the screen session and tmux socket that start makes
read -r -a opts <<<"${EMU_OPTS:-}"
read -r -a xopts <<<"${EMU_XTERM_OPTS:-}"

start_x() {
  if xdpyinfo >/dev/null 2>&1; then return; fi
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return
    sleep 0.1
  done
  echo "Xvfb did not start; see $state/xvfb.log" >&2
  exit 1
}

windows() {
  xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | sort
}

# Sets cmd to the command line of emulator $1 running the rest.
emulator() {
  local name=$1
  shift
  local xterm=(xterm -geometry "$geometry" -fa 'DejaVu Sans Mono' -fs 10 "${xopts[@]}")
  case $name in
    xterm) cmd=("${xterm[@]}" -bg black -fg grey90 "${opts[@]}" -e "$@") ;;
    xterm-light) cmd=("${xterm[@]}" -bg white -fg black "${opts[@]}" -e "$@") ;;
    alacritty) cmd=(alacritty -o window.dimensions.columns=100 -o window.dimensions.lines=30
      "${opts[@]}" -e "$@") ;;
    st) cmd=(stterm -g "$geometry" -f 'DejaVu Sans Mono:size=10' "${opts[@]}" -e "$@") ;;
    urxvt) cmd=(urxvt -geometry "$geometry" -fn 'xft:DejaVu Sans Mono:size=10' "${opts[@]}"
      -e "$@") ;;
    xfce4) cmd=(dbus-launch xfce4-terminal --disable-server --geometry "$geometry"
      "${opts[@]}" -x "$@") ;;
    screen) cmd=("${xterm[@]}" -e screen -S "$session" "${opts[@]}" "$@") ;;
    tmux) cmd=("${xterm[@]}" -e tmux -L "$session" -f /dev/null new-session "${opts[@]}" "$@") ;;
    *)
      echo "unknown emulator $name" >&2
      exit 2
      ;;
  esac
}

quandel=${QUANDEL:-$(cd "$(dirname "$0")/.." && pwd)/build/test/src/quandel}
# A fresh HOME, so the launcher starts on the demo menus.
fresh_home() {
  rm -rf "$state/home"
  mkdir -p "$state/home"
}
launcher_line="ASAN_OPTIONS=detect_leaks=0 $quandel"

case ${1:-} in
  check-alt)
    fresh_home
    "$0" start "${2:-xfce4}" env HOME="$state/home" PS1='$ ' bash --norc -i
    "$0" type "$launcher_line"
    "$0" keys Return
    sleep 3
    # Applications' Shell entry, ended at once, twice.
    for _ in 1 2; do
      "$0" keys e
      sleep 1.5
      "$0" type exit
      "$0" keys Return
      sleep 1.5
    done
    "$0" keys alt+m
    sleep 1
    "$0" shot "$state/alt-after-programs.png"
    "$0" keys Escape alt+x x
    sleep 1.5
    "$0" type "cat -v"
    "$0" keys Return alt+m
    sleep 0.5
    "$0" keys ctrl+c
    sleep 0.3
    "$0" shot "$state/alt-in-shell.png"
    "$0" stop
    echo "the Menus pull-down open: $state/alt-after-programs.png"
    echo "^[m after cat -v: $state/alt-in-shell.png"
    ;;
  check-rep)
    fresh_home
    captures=()
    for how in "" "-u TMUX"; do
      "$0" start tmux env $how HOME="$state/home" TERM=xterm-256color ASAN_OPTIONS=detect_leaks=0 \
        "$quandel"
      sleep 3
      captures+=("$(tmux -L "$session" capture-pane -p | grep -v ' [AP]M ')")  # the clock ticks
      "$0" stop
    done
    if [ "${captures[0]}" = "${captures[1]}" ]; then
      echo "same cells with TMUX set and unset"
    else
      echo "the cells differ without TMUX:" >&2
      diff <(echo "${captures[0]}") <(echo "${captures[1]}") >&2 || true
      exit 1
    fi
    ;;
  install)
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends xvfb \
      x11-utils x11-xserver-utils xdotool imagemagick xfonts-base fonts-dejavu-core \
      libgl1-mesa-dri libegl-mesa0 dbus-x11 xterm alacritty stterm rxvt-unicode \
      xfce4-terminal screen tmux
    ;;
  start)
    shift
    name=$1
    shift
    start_x
    emulator "$name" "$@"
    before=$(windows)
    LIBGL_ALWAYS_SOFTWARE=1 "${cmd[@]}" >"$state/emulator.log" 2>&1 &
    echo $! >"$state/emulator.pid"
    sleep 2
    # No window manager: every emulator opens at the top-left corner, and the
    # new window is given the focus by hand (alacritty sees no Alt without it).
    window=$(comm -13 <(echo "$before") <(windows) | tail -1)
    if [ -n "$window" ]; then xdotool windowfocus "$window"; fi
    xdotool mousemove 300 200
    ;;
  keys)
    shift
    xdotool key --delay 80 "$@"
    ;;
  type)
    shift
    xdotool type --delay 30 "$*"
    ;;
  shot)
    import -window root -crop 900x600+0+0 +repage "$2"
    ;;
  stop)
    if [ -f "$state/emulator.pid" ]; then
      kill "$(cat "$state/emulator.pid")" 2>/dev/null || true
      rm -f "$state/emulator.pid"
    fi
    # screen and tmux outlive the xterm they ran in.
    screen -S "$session" -X quit >/dev/null 2>&1 || true
    tmux -L "$session" kill-server >/dev/null 2>&1 || true
    ;;
  stop-x)
    if [ -f "$state/xvfb.pid" ]; then
      kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
      rm -f "$state/xvfb.pid"
    fi
    ;;
  *)
    sed -n '2,/^set -e/{/^set -e/!p}' "$0"
    exit 2
    ;;
esac
