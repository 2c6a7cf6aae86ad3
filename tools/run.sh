#!/usr/bin/env bash
# Builds the release binary and starts the launcher in its working directory,
# which is prepared from the demo data on first use.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUANDEL_TESTS=OFF >/dev/null
cmake --build build/release -j "$jobs" >/dev/null
work=${QUANDEL_WORKDIR:-$HOME/.local/share/quandel/work}
if [ ! -d "$work" ]; then
  mkdir -p "$work"
  if [ -d build/release/data/demo ]; then cp -R build/release/data/demo/. "$work"/; fi
fi
cd "$work"
exec "$top/build/release/src/quandel"
