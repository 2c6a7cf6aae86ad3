#!/usr/bin/env bash
# Builds the release binary and starts the launcher from the current
# directory; arguments are passed on (tools/run.sh -d DIR). The launcher
# chooses its working directory itself, setting up ~/.config/quandel from
# the demo menus on first use. Installs only what building needs and the
# programs the demo menus run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tools/steps.sh"
"$top/tools/deps.sh" build demo
build=$top/build/release
step "Configuring $build" cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DQUANDEL_TESTS=OFF
step "Building quandel" cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
echo "== Starting quandel"
exec "$build/src/quandel" "$@"
