#!/usr/bin/env bash
# Builds the release binary and starts the launcher from the current
# directory; arguments are passed on (tools/run.sh -d DIR). The launcher
# chooses its working directory itself, setting up ~/.config/quandel from
# the demo menus on first use.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)
echo "== Configuring $top/build/release"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DQUANDEL_TESTS=OFF \
  --log-level=WARNING
echo "== Building"
cmake --build "$top/build/release" -j "$jobs"
echo "== Starting quandel"
exec "$top/build/release/src/quandel" "$@"
