#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz and runs them.
#
#   tools/fuzz.sh [TARGET...] [--time SECONDS | --runs N] [--merge]
#
# Without a target every one runs, one after another, each for 60 seconds
# unless told otherwise. Inputs the run finds go to build/fuzz/corpus/TARGET;
# with --merge, those that reach code the seeds do not are added to
# tests/fuzz/corpus/TARGET. A failing input is kept in build/fuzz/findings/TARGET.
# CXX names the compiler (clang++-14, else clang++); FUZZ_FLAGS passes more
# options to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: tools/fuzz.sh [TARGET...] [--time SECONDS | --runs N] [--merge]" >&2
  exit 2
}

all=()
for source in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  all+=("$name")
done

targets=()
limit=(-max_total_time=60)
merge=0
while [ $# -gt 0 ]; do
  case "$1" in
    --time) [ $# -ge 2 ] || usage; limit=(-max_total_time="$2"); shift 2 ;;
    --runs) [ $# -ge 2 ] || usage; limit=(-runs="$2"); shift 2 ;;
    --merge) merge=1; shift ;;
    -*) usage ;;
    *)
      if [[ " ${all[*]} " != *" $1 "* ]]; then
        echo "no fuzz target '$1' (there are: ${all[*]})" >&2
        exit 2
      fi
      targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

cxx=${CXX:-}
if [ -z "$cxx" ]; then
  if command -v clang++-14 >/dev/null; then cxx=clang++-14; else cxx=clang++; fi
fi
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUANDEL_SANITIZE=ON -DQUANDEL_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "${FUZZ_JOBS:-2}" --target "${targets[@]/%/_fuzz}"

# Absolute paths: the targets run the launcher's code, which changes directory.
top=$PWD
status=0
for t in "${targets[@]}"; do
  fuzzer=$top/build/fuzz/tests/fuzz/${t}_fuzz
  seeds=$top/tests/fuzz/corpus/$t
  found=$top/build/fuzz/corpus/$t
  findings=$top/build/fuzz/findings/$t
  mkdir -p "$found" "$findings"
  echo "== $t"
  # shellcheck disable=SC2086
  "$fuzzer" "$found" "$seeds" -dict="$top/tests/fuzz/$t.dict" -artifact_prefix="$findings/" \
    -print_final_stats=1 "${limit[@]}" ${FUZZ_FLAGS:-} || status=1
  if [ "$merge" -eq 1 ]; then
    "$fuzzer" -merge=1 "$seeds" "$found" || status=1
  fi
done
exit "$status"
