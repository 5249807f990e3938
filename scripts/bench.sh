#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all; extra arguments go to every benchmark (e.g.
# --benchmark_filter=HSL --benchmark_repetitions=5 --benchmark_report_aggregates_only=true).
#   PIGMORA_BENCH_OPENCV=1 scripts/bench.sh   also compares with OpenCV (installs libopencv-dev)
# PIGMORA_MAX_ISA=baseline|avx2|avx512 limits the library's kernels (every family) to that set or
# narrower, and OPENCV_CPU_DISABLE does the same for OpenCV's, so that an AVX-512 machine measures
# both as an AVX2 one would:
#   PIGMORA_MAX_ISA=avx2 OPENCV_CPU_DISABLE=AVX512F,AVX512-SKX PIGMORA_BENCH_OPENCV=1 scripts/bench.sh
# Every benchmark prints the set that ran (pigmora_isa; opencv_avx2 and opencv_avx512 beside it).
#
#   scripts/bench.sh web [RUNS]   the WebAssembly builds under Node.js instead: every batch
#                                 conversion's rate, in million colours per second over 1,000,000
#                                 colours, with WebAssembly SIMD (the page's build) beside the plain
#                                 build; RUNS (default 7) runs of each, alternating, and the medians.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# web_rates RUNS: builds conversion_rates in both WebAssembly builds, runs them in turn and prints
# one line per conversion: its median rate with SIMD, without, and their ratio.
web_rates() {
  local runs=$1 samples run build
  "$root/scripts/setup.sh" web
  # shellcheck source=scripts/web_env.sh
  source "$root/scripts/web_env.sh"
  web_build "$root" conversion_rates >/dev/null
  web_build_plain "$root" conversion_rates >/dev/null
  samples=$(mktemp)
  trap 'rm -f "$samples"' RETURN
  for ((run = 0; run < runs; run++)); do
    for build in simd plain; do
      local dir="$root/build/web-cmake"
      [[ $build == plain ]] && dir="$root/build/web-plain"
      node "$dir/bench/conversion_rates.js" 1 | awk -v build="$build" 'NR > 1 { print build, $1, $2 }' >>"$samples"
    done
  done
  echo "node $(node --version), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $runs runs each"
  printf '%-12s %10s %10s %6s\n' conversion simd plain ratio
  sort -k2,2 -k1,1 -k3,3g "$samples" | awk '
    function median(build) { n = count[build]; return n % 2 ? rate[build, (n + 1) / 2] : (rate[build, n / 2] + rate[build, n / 2 + 1]) / 2 }
    function flush() { if (name != "") printf "%-12s %10.1f %10.1f %6.2f\n", name, median("simd"), median("plain"), median("simd") / median("plain") }
    $2 != name { flush(); name = $2; delete count }
    { rate[$1, ++count[$1]] = $3 }
    END { flush() }'
}

if [[ "${1:-}" == web ]]; then
  web_rates "${2:-7}"
  exit 0
fi
build="$root/build/bench"
"$root/scripts/setup.sh"
opencv=OFF
if [[ "${PIGMORA_BENCH_OPENCV:-0}" == 1 ]]; then
  opencv=ON
  dpkg-query -W -f='${Status}' libopencv-dev 2>/dev/null | grep -q "install ok installed" || {
    sudo=(); [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libopencv-dev >&2
  }
fi
cmake -S "$root" --preset bench -DPIGMORA_BENCH_OPENCV=$opencv >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
for bench in toy_bench colormodels_bench corrector_bench opencv_compare_bench; do
  [[ -x "$build/bench/$bench" ]] && "$build/bench/$bench" "$@"
done
exit 0
