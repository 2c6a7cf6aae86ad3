#!/usr/bin/env bash
# Makes sure the Debian packages for what is asked are installed: installs
# them when run as root, otherwise prints the command to run.
#
#   tools/deps.sh PURPOSE...          build, demo, test, lint, package, bench
#   tools/deps.sh --list PURPOSE...   prints the packages, one a line
#
# tools/run.sh asks for build and demo only; each of the other commands asks
# for what it needs besides.
set -euo pipefail
source "$(dirname "$0")/steps.sh"

# One list per purpose.
build=(cmake g++ make libncurses-dev)
# The programs the demo menus name beyond the essential ones (sh, bash, date,
# df, uname), each with the package that brings it; test_demo.sh checks
# that the demo names no other.
demo_programs=(nano:nano vi:vim-tiny less:less top:procps watch:procps)
# man-db and groff-base: the install test renders the man page; locales:
# localedef, for the tests in a Latin-1 locale.
test=(googletest libgtest-dev tmux man-db groff-base locales)
# The DOSBox end-to-end test (tests/e2e/test_dosbox.sh).
test+=(dosbox xvfb)
lint=(clang-format clang-tidy)
# dpkg-shlibdeps (dpkg-dev) and file read the binary's library dependencies.
package=(dpkg-dev file lintian)
bench=(libbenchmark-dev dialog)

usage() {
  echo "usage: tools/deps.sh [--list] PURPOSE... (build, demo, test, lint, package, bench)" >&2
  exit 2
}

# packages_for PURPOSE: the packages of one purpose; a demo program's line
# is COMMAND:PACKAGE.
packages_for() {
  case "$1" in
    build) printf '%s\n' "${build[@]}" ;;
    demo) printf '%s\n' "${demo_programs[@]}" ;;
    test) printf '%s\n' "${test[@]}" ;;
    lint) printf '%s\n' "${lint[@]}" ;;
    package) printf '%s\n' "${package[@]}" ;;
    bench) printf '%s\n' "${bench[@]}" ;;
    *) usage ;;
  esac
}

list=no
[ "${1:-}" = --list ] && { list=yes; shift; }
[ $# -gt 0 ] || usage
wanted=()
for purpose in "$@"; do
  mapfile -t -O "${#wanted[@]}" wanted < <(packages_for "$purpose")
done
if [ "$list" = yes ]; then
  printf '%s\n' "${wanted[@]#*:}" | awk '!seen[$0]++'
  exit 0
fi

# A demo program counts as there when its command is, whichever package
# brought it.
missing=()
for p in "${wanted[@]}"; do
  if [[ $p == *:* ]]; then
    command -v "${p%%:*}" >/dev/null && continue
  elif dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    continue
  fi
  [[ " ${missing[*]} " == *" ${p#*:} "* ]] || missing+=("${p#*:}")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
step "Updating the package lists" apt-get update
step "Installing ${missing[*]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
