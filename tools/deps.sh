#!/usr/bin/env bash
# Makes sure the Debian packages the build and tests need, and the programs
# the demo menus run, are installed: installs them when run as root,
# otherwise prints the command to run.
set -euo pipefail
# man-db and groff-base: the install test renders the man page; clang-format
# and clang-tidy: tools/lint.sh.
packages=(cmake g++ make libncurses-dev googletest libgtest-dev tmux man-db groff-base
  clang-format clang-tidy)
packages+=(dosbox xvfb)  # the DOSBox end-to-end test (tests/e2e/test_dosbox.sh)
# The programs the demo menus name beyond the essential ones (sh, bash, date,
# df, uname), each with the package that brings it; test_demo.sh checks
# that the demo names no other.
demo_programs=(nano:nano vi:vim-tiny less:less top:procps watch:procps)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
for entry in "${demo_programs[@]}"; do
  command -v "${entry%%:*}" >/dev/null || missing+=("${entry#*:}")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
