#!/usr/bin/env bash
# Makes sure the Debian packages the build and tests need are installed:
# installs them when run as root, otherwise prints the command to run.
set -euo pipefail
# man-db and groff-base: the install test renders the man page.
packages=(cmake g++ make libncurses-dev googletest libgtest-dev tmux man-db groff-base)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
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
