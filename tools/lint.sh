#!/usr/bin/env bash
# Checks the project's C++ against its .clang-format and .clang-tidy. Run after
# tools/test.sh, whose build directory gives clang-tidy the compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh lint
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run -Werror "${sources[@]}"
[ -f build/test/compile_commands.json ] || { echo "run tools/test.sh first" >&2; exit 1; }
mapfile -t units < <(git ls-files 'src/*.cpp')
echo "clang-tidy: ${#units[@]} files"
# clang-tidy counts the warnings it suppressed in system headers; only
# findings are worth showing.
if ! out=$(printf '%s\n' "${units[@]}" | xargs -P "$(nproc 2>/dev/null || echo 2)" -n 8 \
  clang-tidy -p build/test --quiet 2>&1); then
  printf '%s\n' "$out" | grep -v 'warnings\? generated\.$' >&2
  exit 1
fi
