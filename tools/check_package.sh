#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) in build/package and checks it as
# a new user meets it: installed with apt-get, which brings its dependencies,
# started in tmux from an empty directory with an empty home, where it sets
# up the demo menus and F1 finds the installed help; then the package is
# removed again; menus installed in /etc/xdg/quandel seed another new user,
# and the locked launcher refuses every edit command. Run as root on a
# Debian or Ubuntu machine. With --keep the package stays installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
keep=no
[ "${1:-}" = --keep ] && keep=yes
if [ "$(id -u)" -ne 0 ]; then
  echo "check_package.sh installs a package: run it as root" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' quandel 2>/dev/null | grep -q 'install ok installed'; then
  echo "quandel is installed already; remove it first (apt-get remove quandel)" >&2
  exit 1
fi
source "$top/tools/steps.sh"
"$top/tools/deps.sh" build package test

build=$top/build/package
step "Configuring $build" cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DQUANDEL_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
step "Building" cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
rm -f "$build"/quandel_*.deb
step "Packaging" sh -c "cd '$build' && cpack -G DEB"
deb=$(ls "$build"/quandel_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Depends

# Any error or warning fails; the info tags are explained in the README.
echo "== Checking $(basename "$deb") with lintian"
status=0
tags=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$tags" || true
if [ "$status" -ne 0 ]; then
  echo "FAIL: lintian reports an error or a warning" >&2
  exit 1
fi

source "$top/tests/e2e/lib.sh"
remove_package() {
  [ "$keep" = yes ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quandel >/dev/null
}
trap 'e2e_cleanup; rm -rf "$work"; remove_package' EXIT

step "Installing $(basename "$deb")" env DEBIAN_FRONTEND=noninteractive \
  apt-get -o DPkg::Lock::Timeout=600 install -y "$deb"
dpkg-query -W -f='${Depends}\n' quandel | grep -q libtinfo || fail "the package does not need libtinfo"
[ "$(quandel --version)" = "Quandel 4.03" ] || fail "quandel --version"
MANWIDTH=80 man quandel >/dev/null 2>&1 || fail "man quandel finds no page"
zcat /usr/share/doc/quandel/changelog.gz | head -n 1 |
  grep -qF "quandel ($(quandel --version | cut -d' ' -f2))" ||
  fail "the changelog does not begin with the installed version"

echo "== Starting quandel"
mkdir "$work/home" "$work/empty"
start_session "$work/empty" "env -u XDG_CONFIG_HOME -u QUANDEL_WORKDIR HOME='$work/home' \
TERM=tmux-256color quandel; echo EXIT=\$?; exec sleep 600"
wait_for_text "Text editor (nano)" 20
send_keys F1
wait_for_text "THE MAIN SCREEN"
send_keys Escape
wait_for_no_text "THE MAIN SCREEN"
send_keys M-x
wait_for_text "Exit - NO SAVE"
send_keys x
wait_for_text "EXIT=0" 20
capture -J | grep -qF "Quandel keeps your menus in $work/home/.config/quandel" ||
  fail "no line said where the menus are"
[ -f "$work/home/.config/quandel/QUANDEL4.CNF" ] || fail "the demo menus were not set up"
echo "== Menus in /etc/xdg/quandel for a new user, and the locked launcher"
bash "$top/tests/e2e/test_locked.sh" "$(command -v quandel)" "$top" "" "" /etc/xdg
echo "PASS: $(basename "$deb") installs, starts and finds its help"
