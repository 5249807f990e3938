#!/usr/bin/env bash
# Builds and runs the tests, stage by stage; with no stage named, every stage in this order:
#   unit          the unit tests with g++, warnings as errors (build/test-gcc)
#   python        the Python package installed with pip into a fresh virtual environment
#                 (build/python-venv), then its tests (python/tests/) with pytest
#   sanitizers    the same tests with clang under the address, undefined-behaviour and
#                 float-cast-overflow sanitizers, the short soak of the frame loop among them
#   threads       the tests of the parallel forms with clang under the thread sanitizer
#   arm           the library and its unit tests cross-built for aarch64 and run under qemu-user
#   lint          formatting, clang-tidy, parameterised suites' names, per-set code only in simd/,
#                 Python, shell, JavaScript (scripts/lint.sh)
#   window        the end-to-end tests of the real window (e2e/window/)
#   window-soak   60 s of the real window under random input (scripts/window-soak.sh)
#   web           the web page: native and WebAssembly sessions compared (tests/identity/), the
#                 colour and renderer kernels' tests under Node.js with WebAssembly SIMD and
#                 without, then the page in headless Chromium (e2e/web/)
#   js            the JavaScript package (js/, scripts/js.sh): its results against the native
#                 library's, its API and declarations, its size, and its tarball installed and
#                 used under Node.js and in headless Chromium
#   fuzz          a short run of each fuzz target (scripts/fuzz.sh)
#
#   scripts/test.sh                 every stage (what CI runs)
#   scripts/test.sh STAGE...        only those stages, in the order above
# A stage builds what it needs, so each also runs alone. Ends with one line "N passed, N failed"
# and exits non-zero on any failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stages=(unit python sanitizers threads arm lint window window-soak web js fuzz)
jobs=$(nproc)
passed=0
failed=0

usage() {
  echo "usage: scripts/test.sh [STAGE...]   stages: ${stages[*]}" >&2
  exit 2
}

# ---- counting: every stage's results reach the totals through these two -------------------

# record PASSED FAILED: adds to the totals.
record() {
  passed=$((passed + $1))
  failed=$((failed + $2))
}

# tally KIND LOG: records the counts of the closing line of a run's LOG. KIND says whose line
# it is: "ctest"; "node" (node's test runner: "# pass N", "# fail N"); "fuzz" (one "fuzz
# TARGET: ok" or "...: FAILED" line per target); or PREFIX for a line "PREFIX: N passed, N
# failed". A log without its closing line (a run that crashed, hung or never started) counts as
# one failure, and its tail is shown.
tally() {
  local kind=$1 log=$2 line pass="" fail=""
  case "$kind" in
    ctest)
      line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
      if [[ -n "$line" ]]; then
        fail=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$line")
        pass=$(($(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line") - fail))
      fi
      ;;
    node)
      pass=$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$log" | tail -n 1)
      fail=$(sed -nE 's/^# fail ([0-9]+)$/\1/p' "$log" | tail -n 1)
      ;;
    fuzz)
      if grep -qE '^fuzz ' "$log"; then
        pass=$(grep -cE '^fuzz .*: ok' "$log")
        fail=$(grep -cE '^fuzz .*: FAILED' "$log")
      fi
      ;;
    *)
      line=$(grep -E "^$kind: [0-9]+ passed, [0-9]+ failed\$" "$log" | tail -n 1)
      if [[ -n "$line" ]]; then
        pass=$(sed -E 's/^[^:]*: ([0-9]+) passed.*/\1/' <<<"$line")
        fail=$(sed -E 's/.*, ([0-9]+) failed$/\1/' <<<"$line")
      fi
      ;;
  esac
  if [[ -z "$pass" || -z "$fail" ]]; then
    tail -n 40 "$log" >&2
    echo "== no closing line in $log: one failure" >&2
    record 0 1
    return
  fi
  record "$pass" "$fail"
}

# check WHAT LOG COMMAND...: runs a check that passes or fails as a whole, output to LOG; one
# count. A failure shows the head of LOG.
check() {
  local what=$1 log=$2
  shift 2
  if "$@" >"$log" 2>&1; then
    record 1 0
  else
    head -n 40 "$log" >&2
    echo "== $what failed (log: $log)" >&2
    record 0 1
  fi
}

# ---- builds -----------------------------------------------------------------------------------

gcc_dir="$root/build/test-gcc"

# build PRESET TARGETS: configures build/PRESET by its preset in CMakePresets.json (warnings as
# errors) and builds TARGETS (space-separated; "all" for everything); a failure shows the end of
# the build log and counts once.
build() {
  local dir="$root/build/$1" targets=() log="$root/build/$1.build.log"
  read -r -a targets <<<"$2"
  mkdir -p "$root/build"
  echo "== build: build/$1 (${targets[*]})" >&2
  if cmake -S "$root" --preset "$1" >"$log" 2>&1 &&
     cmake --build "$dir" -j"$jobs" --target "${targets[@]}" >>"$log" 2>&1; then
    return 0
  fi
  tail -n 40 "$log" >&2
  echo "== build failed: build/$1" >&2
  record 0 1
  return 1
}

# gcc_build TARGETS: the g++ build that the unit stage tests and the end-to-end stages drive.
gcc_build() {
  build test-gcc "$1"
}

# ctest_in DIR: runs the tests built in DIR and tallies them.
ctest_in() {
  local log="$1/ctest.log"
  ctest --test-dir "$1" -j"$jobs" --output-on-failure >"$log" 2>&1
  grep -E 'tests passed|Failed|\*\*\*' "$log" >&2
  tally ctest "$log"
}

# ---- stages -------------------------------------------------------------------------------------

stage_unit() {
  gcc_build all && ctest_in "$gcc_dir"
}

# As a user installs it: a fresh virtual environment over Debian's Python and packages, pip from
# the repository root (its CMake build is kept in build/python-package), then pytest from outside
# the sources, so that the installed package is the one tested.
stage_python() {
  local venv="$root/build/python-venv" log="$root/build/python.log" summary
  echo "== python: install and test" >&2
  rm -rf "$venv"
  if ! /usr/bin/python3 -m venv --system-site-packages "$venv" >"$log" 2>&1 ||
     ! (cd "$root" && "$venv/bin/python" -m pip install --no-build-isolation --no-index .) >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "== python: install failed (log: $log)" >&2
    record 0 1
    return
  fi
  (cd "$root/build" && timeout -k 10 600 "$venv/bin/python" -m pytest -q -p no:cacheprovider "$root/python/tests") \
    >>"$log" 2>&1
  summary=$(grep -E '^=* ?[0-9]+ [a-z]+.* in [0-9.]+s' "$log" | tail -n 1)
  echo "python: ${summary:-no pytest summary}" >&2
  [[ -n "$summary" ]] || { tail -n 40 "$log" >&2; record 0 1; return; }
  record "$(pytest_count passed "$summary")" "$(($(pytest_count failed "$summary") + $(pytest_count 'errors?' "$summary")))"
}

# pytest_count WORD SUMMARY: the number before WORD in pytest's closing line, 0 when absent.
pytest_count() {
  grep -oE "[0-9]+ $1" <<<"$2" | grep -oE '^[0-9]+' || echo 0
}

stage_sanitizers() {
  build test-san all && ctest_in "$root/build/test-san"
}

# Only the tests of the parallel forms: the thread sanitizer has nothing to find elsewhere.
stage_threads() {
  build test-tsan parallel_test && ctest_in "$root/build/test-tsan"
}

# The library and its unit tests for aarch64 (cmake/aarch64-linux-gnu.cmake): built with Debian's
# cross compiler and run under user-mode emulation, so that the kernels' exactness is tested on
# ARM's vector unit and maths library. No window system, benchmarks or oneTBB for the target
# (so not the parallel forms); the soak runs a fifth of its frames there (tests/soak/).
stage_arm() {
  local dir="$root/build/test-arm"
  mkdir -p "$root/build"
  if ! "$root/scripts/setup.sh" arm >"$root/build/arm-setup.log" 2>&1; then
    tail -n 20 "$root/build/arm-setup.log" >&2
    record 0 1
    return
  fi
  build test-arm all && ctest_in "$dir"
}

# One count per check. clang-tidy reads the g++ build's compile database, which configuring
# writes; nothing needs building first.
stage_lint() {
  local name
  mkdir -p "$root/build"
  if ! cmake -S "$root" --preset test-gcc >"$root/build/lint-configure.log" 2>&1; then
    tail -n 20 "$root/build/lint-configure.log" >&2
    record 0 1
  fi
  for name in format tidy suites isa comments python shell js; do
    echo "== lint: $name" >&2
    if [[ $name == tidy ]]; then
      check "lint $name" "$root/build/lint-$name.log" "$root/scripts/lint.sh" tidy "$gcc_dir"
    else
      check "lint $name" "$root/build/lint-$name.log" "$root/scripts/lint.sh" "$name"
    fi
  done
}

# Each test class in its own Xvfb, on the g++ build's program; "e2e: N passed, N failed".
# Screenshots and figures go to build/e2e-window.
stage_window() {
  local out="$root/build/e2e-window"
  mkdir -p "$out"
  gcc_build pigmora || return
  echo "== window: end-to-end tests" >&2
  timeout -k 10 300 /usr/bin/python3 -B "$root/e2e/window/run_e2e.py" --program "$gcc_dir/app/pigmora" \
    --out "$out" >"$out/e2e.log" 2>&1
  grep -E '^(FAIL|ERROR):|^e2e' "$out/e2e.log" >&2
  tally e2e "$out/e2e.log"
}

# The g++ build's program under random input for 60 s; one count. Samples and chart go to
# build/window-soak-ci.
stage_window_soak() {
  local out="$root/build/window-soak-ci"
  gcc_build pigmora || return
  echo "== window-soak: 60 s" >&2
  PIGMORA_PROGRAM="$gcc_dir/app/pigmora" timeout -k 10 240 "$root/scripts/window-soak.sh" 60 "$out" \
    >"$out.log" 2>&1
  grep -E '^window soak' "$out.log" >&2
  if grep -qE '^window soak: ok$' "$out.log"; then
    record 1 0
  else
    tail -n 20 "$out.log" >&2
    record 0 1
  fi
}

# The identity test runs seeded sessions through the native (g++) and the WebAssembly build and
# compares every frame; the kernels' tests hold the WebAssembly kernels, with SIMD (the page's) and
# without, to the single-colour functions; the browser tests load the page in headless Chromium and
# drive it with real input. Logs and figures go to build/e2e-web.
stage_web() {
  local out="$root/build/e2e-web"
  mkdir -p "$out"
  gcc_build identity_session || return
  echo "== web: build" >&2
  if ! "$root/scripts/setup.sh" web >"$out/setup.log" 2>&1 ||
     ! (
       # shellcheck source=scripts/web_env.sh
       source "$root/scripts/web_env.sh" && web_build "$root" pigmora_web identity_session colormodels_test grid_test
     ) >"$out/build.log" 2>&1; then
    tail -n 40 "$out/setup.log" "$out/build.log" >&2
    echo "== web: build failed" >&2
    record 0 1
    return
  fi
  echo "== web: identity" >&2
  /usr/bin/python3 -B "$root/tests/identity/compare_sessions.py" --native "$gcc_dir/tests/identity/identity_session" \
    --wasm "$root/build/web-cmake/tests/identity/identity_session.js" >"$out/identity.log" 2>&1
  grep -E '^(ok|FAIL)' "$out/identity.log" | cut -c1-300 >&2
  tally identity "$out/identity.log"

  echo "== web: kernel tests under node, SIMD and plain" >&2
  ctest_in "$root/build/web-cmake"
  if (
    # shellcheck source=scripts/web_env.sh
    source "$root/scripts/web_env.sh" && web_build_plain "$root" colormodels_test grid_test
  ) >"$out/build-plain.log" 2>&1; then
    ctest_in "$root/build/web-plain"
  else
    tail -n 40 "$out/build-plain.log" >&2
    echo "== web: plain build failed" >&2
    record 0 1
  fi

  echo "== web: browser tests" >&2
  if ! (cd "$root/e2e/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund) >"$out/npm.log" 2>&1; then
    tail -n 20 "$out/npm.log" >&2
    record 0 1
    return
  fi
  rm -f "$out/figures.txt"
  (cd "$root/e2e/web" && PIGMORA_WEB_PAGE="$root/build/web" PIGMORA_WEB_E2E_OUT="$out" \
    timeout -k 10 900 node --test --test-concurrency=1 ./*.test.mjs) >"$out/browser.log" 2>&1
  grep -E '^not ok|^# (pass|fail) ' "$out/browser.log" >&2
  [[ -f "$out/figures.txt" ]] && sed 's/^/web figure: /' "$out/figures.txt" >&2
  tally node "$out/browser.log"
}

# scripts/js.sh builds the package and the scalar module, writes the golden files with the g++
# build's writer, then runs the package's tests under node's test runner. Log in
# build/js/test.log.
stage_js() {
  local log="$root/build/js/test.log"
  mkdir -p "$root/build/js"
  gcc_build js_golden_writer || return
  echo "== js: build and test" >&2
  PIGMORA_JS_GOLDEN_WRITER="$gcc_dir/js/js_golden_writer" timeout -k 10 900 "$root/scripts/js.sh" --test >"$log" 2>&1
  grep -E '^not ok|^# (pass|fail) |^# package size' "$log" >&2
  tally node "$log"
}

# Each libFuzzer target for a short while from its seed corpus, one count per target; the long
# runs are a separate command (see the README).
stage_fuzz() {
  local log="$root/build/fuzz.log"
  mkdir -p "$root/build"
  echo "== fuzz: ${PIGMORA_FUZZ_SECONDS:-20} s per target" >&2
  "$root/scripts/fuzz.sh" "${PIGMORA_FUZZ_SECONDS:-20}" >"$log" 2>&1
  grep -E '^fuzz ' "$log" >&2
  tally fuzz "$log"
}

# ---- the stages asked for, in the order of $stages ---------------------------------------------

declare -A wanted=()
for name in "$@"; do
  [[ " ${stages[*]} " == *" $name "* ]] || usage
  wanted[$name]=1
done
"$root/scripts/setup.sh" || exit 1
for name in "${stages[@]}"; do
  [[ $# -eq 0 || -n "${wanted[$name]:-}" ]] || continue
  started=$SECONDS
  "stage_${name//-/_}"
  echo "== $name: $((SECONDS - started)) s" >&2
done

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
