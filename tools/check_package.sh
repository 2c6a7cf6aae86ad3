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
"$top/tools/deps.sh"
# dpkg-shlibdeps (dpkg-dev) and file read the binary's library dependencies.
for p in dpkg-dev file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p"
done

build=$top/build/package
echo "== Configuring $build"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUANDEL_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr --log-level=WARNING
echo "== Building"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
echo "== Packaging"
rm -f "$build"/quandel_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/quandel_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Depends

source "$top/tests/e2e/lib.sh"
remove_package() {
  [ "$keep" = yes ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quandel >/dev/null
}
trap 'e2e_cleanup; rm -rf "$work"; remove_package' EXIT

echo "== Installing $(basename "$deb")"
(cd "$build" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "$deb")")
dpkg-query -W -f='${Depends}\n' quandel | grep -q libtinfo || fail "the package does not need libtinfo"
[ "$(quandel --version)" = "Quandel 4.03" ] || fail "quandel --version"
MANWIDTH=80 man quandel >/dev/null 2>&1 || fail "man quandel finds no page"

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
bash "$top/tests/e2e/test_locked.sh" "$(command -v quandel)" "$top" "" /etc/xdg
echo "PASS: $(basename "$deb") installs, starts and finds its help"
