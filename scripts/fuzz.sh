#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh [SECONDS-PER-TARGET]     (default 20)
# Each target starts from its small committed seed corpus in fuzz/corpus/<target>; new inputs
# go to a scratch corpus in the build folder, so the repository's corpus stays small.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$root/build/fuzz"
"$root/scripts/setup.sh"
cmake -S "$root" --preset fuzz >/dev/null
cmake --build "$build" -j"$(nproc)" --target colormodels_fuzz corrector_fuzz pixmap_fuzz >/dev/null
status=0
for target in colormodels_fuzz corrector_fuzz pixmap_fuzz; do
  scratch="$build/corpus/$target"
  mkdir -p "$scratch" "$root/fuzz/corpus/$target"
  if "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/$target-" \
       "$scratch" "$root/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
    echo "fuzz $target: ok, $(grep -E '^stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}') executions"
  else
    echo "fuzz $target: FAILED (see $build/$target.log)"
    tail -n 30 "$build/$target.log"
    status=1
  fi
done
exit $status
