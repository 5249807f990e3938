#!/usr/bin/env bash
# Builds and runs every test: the unit tests with g++ (warnings as errors), the same tests with
# clang under the address, undefined-behaviour and float-cast-overflow sanitizers (the short soak
# of the frame loop is among them), the tests of the parallel forms with clang under the thread
# sanitizer, the formatting and lint checks, the end-to-end tests of the real window, a 60 s soak
# of the real window under random input, the web page's tests (the native and WebAssembly builds
# compared, the page in headless Chromium), and a short run of each fuzz target. Ends with one
# line "N passed, N failed".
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

# suite NAME CMAKE-ARGS...: configures, builds and runs the unit tests in build/NAME. With
# suite_targets set, builds only those targets.
suite() {
  local name=$1 dir="$root/build/$1" log targets=()
  shift
  log="$dir/ctest.log"
  [[ -n "${suite_targets:-}" ]] && targets=(--target ${suite_targets})
  echo "== $name: build" >&2
  if ! cmake -S "$root" -B "$dir" -DPIGMORA_WERROR=ON "$@" >/dev/null ||
     ! cmake --build "$dir" -j"$jobs" "${targets[@]}" >"$dir.build.log" 2>&1; then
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
# Only the tests of the parallel forms: the thread sanitizer has nothing to find elsewhere.
suite_targets=parallel_test suite test-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPIGMORA_TSAN=ON -DPIGMORA_BUILD_PROGRAM=OFF -DPIGMORA_BUILD_BENCHMARKS=OFF

# lint: the formatting of every tracked C++ file, then clang-tidy over the sources the g++ suite
# compiled, both by the repository's own settings; one count each.
lint() {
  local check log
  for check in format tidy; do
    log="$root/build/lint-$check.log"
    echo "== lint: $check" >&2
    if "$root/scripts/lint.sh" "$check" "$root/build/test-gcc" >"$log" 2>&1; then
      passed=$((passed + 1))
    else
      head -n 40 "$log" >&2
      echo "== lint: $check found problems (scripts/lint.sh $check)" >&2
      failed=$((failed + 1))
    fi
  done
}

lint

# e2e: runs the end-to-end tests on the program the g++ suite built, each test class in its own
# Xvfb; they print "e2e: N passed, N failed". Screenshots and figures go to build/e2e-window.
e2e() {
  local program="$root/build/test-gcc/app/pigmora" out="$root/build/e2e-window" log line
  log="$out/e2e.log"
  mkdir -p "$out"
  echo "== e2e: test" >&2
  # Up to date after the suite's build; fails, rather than test a stale program, if that broke.
  if ! cmake --build "$root/build/test-gcc" --target pigmora >"$out/build.log" 2>&1 || [[ ! -x "$program" ]]; then
    echo "== e2e: no program to test" >&2
    failed=$((failed + 1))
    return
  fi
  timeout -k 10 300 /usr/bin/python3 -B "$root/e2e/window/run_e2e.py" --program "$program" --out "$out" >"$log" 2>&1
  grep -E '^(FAIL|ERROR):|^e2e' "$log" >&2
  line=$(grep -E '^e2e: [0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1)
  if [[ -z "$line" ]]; then
    tail -n 40 "$log" >&2
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + $(sed -E 's/^e2e: ([0-9]+) passed.*/\1/' <<<"$line")))
  failed=$((failed + $(sed -E 's/.*, ([0-9]+) failed$/\1/' <<<"$line")))
}

e2e

# window soak: the program the g++ suite built, in its real window under random input for 60 s
# (scripts/window-soak.sh); one count. Samples and chart go to build/window-soak-ci.
window_soak() {
  local program="$root/build/test-gcc/app/pigmora" out="$root/build/window-soak-ci" log
  log="$out.log"
  echo "== window soak: 60 s" >&2
  if [[ ! -x "$program" ]]; then
    echo "== window soak: no program to run" >&2
    failed=$((failed + 1))
    return
  fi
  PIGMORA_PROGRAM="$program" timeout -k 10 240 "$root/scripts/window-soak.sh" 60 "$out" >"$log" 2>&1
  grep -E '^window soak' "$log" >&2
  if grep -qE '^window soak: ok$' "$log"; then
    passed=$((passed + 1))
  else
    tail -n 20 "$log" >&2
    failed=$((failed + 1))
  fi
}

window_soak

# add_counts LOG PATTERN: adds the passed and failed counts of the last line of LOG matching
# PATTERN, whose first two numbers they are; no such line counts as one failure.
add_counts() {
  local line
  line=$(grep -E "$2" "$1" | tail -n 1)
  if [[ -z "$line" ]]; then
    tail -n 40 "$1" >&2
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + $(grep -oE '[0-9]+' <<<"$line" | sed -n 1p)))
  failed=$((failed + $(grep -oE '[0-9]+' <<<"$line" | sed -n 2p)))
}

# web: the web page. The identity test runs seeded sessions through the native build (the g++
# suite's) and the WebAssembly build and compares every frame; the browser tests load the page
# in headless Chromium and drive it with real input. Logs and figures go to build/e2e-web.
web() {
  local out="$root/build/e2e-web" native="$root/build/test-gcc/tests/identity/identity_session"
  mkdir -p "$out"
  echo "== web: build" >&2
  if ! "$root/scripts/setup.sh" web >"$out/setup.log" 2>&1 ||
     ! (source "$root/scripts/web_env.sh" && web_build "$root" pigmora_web identity_session) >"$out/build.log" 2>&1 ||
     ! cmake --build "$root/build/test-gcc" --target identity_session >>"$out/build.log" 2>&1; then
    tail -n 40 "$out/setup.log" "$out/build.log" >&2
    echo "== web: build failed" >&2
    failed=$((failed + 1))
    return
  fi
  echo "== web: identity" >&2
  /usr/bin/python3 -B "$root/tests/identity/compare_sessions.py" --native "$native" \
    --wasm "$root/build/web-cmake/tests/identity/identity_session.js" >"$out/identity.log" 2>&1
  grep -E '^(ok|FAIL)' "$out/identity.log" | cut -c1-300 >&2
  add_counts "$out/identity.log" '^identity: [0-9]+ passed, [0-9]+ failed$'

  echo "== web: browser tests" >&2
  if ! (cd "$root/e2e/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund) >"$out/npm.log" 2>&1; then
    tail -n 20 "$out/npm.log" >&2
    failed=$((failed + 1))
    return
  fi
  rm -f "$out/figures.txt"
  (cd "$root/e2e/web" && PIGMORA_WEB_PAGE="$root/build/web" PIGMORA_WEB_E2E_OUT="$out" \
    timeout -k 10 900 node --test --test-concurrency=1 ./*.test.mjs) >"$out/browser.log" 2>&1
  grep -E '^not ok|^# (pass|fail) ' "$out/browser.log" >&2
  [[ -f "$out/figures.txt" ]] && sed 's/^/web figure: /' "$out/figures.txt" >&2
  # node's test runner closes with "# pass N" and "# fail N" lines.
  local pass fail
  pass=$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$out/browser.log" | tail -n 1)
  fail=$(sed -nE 's/^# fail ([0-9]+)$/\1/p' "$out/browser.log" | tail -n 1)
  if [[ -z "$pass" || -z "$fail" ]]; then
    tail -n 40 "$out/browser.log" >&2
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + pass))
  failed=$((failed + fail))
}

web

# fuzz: each libFuzzer target for a short while from its seed corpus (scripts/fuzz.sh), one
# count per target; the long runs are a separate command (see the README).
fuzz() {
  local log="$root/build/fuzz.log"
  echo "== fuzz: ${PIGMORA_FUZZ_SECONDS:-20} s per target" >&2
  "$root/scripts/fuzz.sh" "${PIGMORA_FUZZ_SECONDS:-20}" >"$log" 2>&1
  if ! grep -qE '^fuzz ' "$log"; then
    tail -n 30 "$log" >&2
    failed=$((failed + 1))
    return
  fi
  grep -E '^fuzz ' "$log" >&2
  passed=$((passed + $(grep -cE '^fuzz .*: ok' "$log")))
  failed=$((failed + $(grep -cE '^fuzz .*: FAILED' "$log")))
}

fuzz

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
