#!/usr/bin/env bash
# Runs the storm (seeded random input through the whole launcher on the
# fake back end, with ASan and UBSan) for as long as asked:
#   tools/storm.sh --seconds 600          seeds from 1 for ten minutes
#   tools/storm.sh --from 5000 --seeds 2000
#   tools/storm.sh --replay 1234          one seed again, with its scripts
# A failure prints its seed, the directory it was run in and every script,
# and the storm ends with exit code 1.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "$#" -eq 0 ]; then set -- --seconds 60; fi
case "$1" in
  -h|--help) sed -n '2,8s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
"$top/tools/deps.sh" build test
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$top" -B "$top/build/test" -DCMAKE_BUILD_TYPE=Debug -DQUANDEL_SANITIZE=ON \
  -DQUANDEL_WERROR=ON >/dev/null
cmake --build "$top/build/test" -j "$jobs" --target quandel_storm >/dev/null
# tmpfs, where there is one, spares the disk the saves' flushes.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
exec "$top/build/test/tests/quandel_storm" "$@"
