#!/usr/bin/env bash
# Builds the test configuration (sanitizers, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
tools/deps.sh build demo test
jobs=$(nproc 2>/dev/null || echo 2)
step "Configuring build/test" cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug \
  -DQUANDEL_SANITIZE=ON -DQUANDEL_WERROR=ON
step "Building the tests" cmake --build build/test -j "$jobs"
echo "== Running the tests"
cd build/test
ctest --output-on-failure -j "$jobs"
