#!/usr/bin/env bash
# Builds the soak test with clang under the address, undefined-behaviour and float-cast-overflow
# sanitizers (LeakSanitizer runs at exit) and runs the frame loop for FRAMES frames of seeded
# random input, checking the invariants after every frame.
#   scripts/soak.sh [FRAMES [PROGRAM_SEED [SCRIPT_SEED]]]     (default 1000000 frames)
# Prints the soak's summary line and the peak memory the kernel measured. A leak, a sanitizer
# report or a broken invariant makes it exit non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-1000000}
build="$root/build/test-san"  # the sanitizers stage's build (scripts/test.sh)
"$root/scripts/setup.sh"
cmake -S "$root" --preset test-san >/dev/null
cmake --build "$build" -j"$(nproc)" --target soak_test >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
log="$build/soak.log"
start=$(date +%s)
if [[ -x /usr/bin/time ]]; then
  status=0
  /usr/bin/time -v "$build/tests/soak/soak_test" "$frames" "${@:2}" >"$log" 2>&1 || status=$?
else
  status=0
  "$build/tests/soak/soak_test" "$frames" "${@:2}" >"$log" 2>&1 || status=$?
fi
grep -E '^soak' "$log" || true
grep -E 'Maximum resident set size' "$log" | sed -E 's/^[[:space:]]*/peak memory: /' || true
echo "elapsed: $(($(date +%s) - start)) s"
if [[ $status -ne 0 ]] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error' "$log"; then
  echo "soak: FAILED (exit $status, see $log)"
  grep -E -A 20 'ERROR: |runtime error' "$log" | head -n 40 || true
  exit 1
fi
echo "soak: ok, no leaks reported"
