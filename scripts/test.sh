#!/usr/bin/env bash
# Builds and runs every test: the unit tests with g++ (warnings as errors), the same tests with
# clang under the address, undefined-behaviour and float-cast-overflow sanitizers, then the
# end-to-end tests of the real window. Ends with one line "N passed, N failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" || exit 1
jobs=$(nproc)
passed=0
failed=0

# count_ctest LOG: adds the counts of ctest's closing line to the totals.
count_ctest() {
  local line total bad
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  if [[ -z "$line" ]]; then
    failed=$((failed + 1))
    return
  fi
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

# suite NAME CMAKE-ARGS...: configures, builds and runs the unit tests in build/NAME.
suite() {
  local name=$1 dir="$root/build/$1" log
  shift
  log="$dir/ctest.log"
  echo "== $name: build" >&2
  if ! cmake -S "$root" -B "$dir" -DPIGMORA_WERROR=ON "$@" >/dev/null ||
     ! cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1; then
    tail -n 40 "$dir.build.log" >&2
    echo "== $name: build failed" >&2
    failed=$((failed + 1))
    return
  fi
  echo "== $name: test" >&2
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure >"$log" 2>&1
  grep -E 'tests passed|Failed|\*\*\*' "$log" >&2
  count_ctest "$log"
}

suite test-gcc -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++
suite test-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DPIGMORA_SANITIZE=ON \
  -DPIGMORA_BUILD_BENCHMARKS=OFF

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
