# Sourced by the set-up scripts: each step says what it does in one line and
# keeps its output out of sight unless it fails.
#
#   step "Building" cmake --build build/release
#
# prints "== Building" and runs the command with its output in a log; when
# the command fails, the log is shown and the script ends with its status.
step() {
  local what=$1 log status=0
  shift
  echo "== $what"
  log=$(mktemp "${TMPDIR:-/tmp}/quandel-step.XXXXXX")
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "== $what failed (exit code $status)" >&2
    rm -f "$log"
    exit "$status"
  fi
  rm -f "$log"
}
