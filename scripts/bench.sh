#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all; extra arguments go to every benchmark
# (e.g. --benchmark_filter=HSL --benchmark_repetitions=5 --benchmark_report_aggregates_only=true).
#   PIGMORA_BENCH_OPENCV=1 scripts/bench.sh   also compares with OpenCV (installs libopencv-dev)
# PIGMORA_ISA=baseline|avx2|avx512 limits the library's kernels (every family) to that set or
# narrower, and OPENCV_CPU_DISABLE does the same for OpenCV's, so that an AVX-512 machine
# measures both as an AVX2 one would:
#   PIGMORA_ISA=avx2 OPENCV_CPU_DISABLE=AVX512F,AVX512-SKX PIGMORA_BENCH_OPENCV=1 scripts/bench.sh
# Every benchmark prints the set that ran (pigmora_isa; opencv_avx2 and opencv_avx512 beside it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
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
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPIGMORA_BUILD_TESTS=OFF -DPIGMORA_BUILD_PROGRAM=OFF \
  -DPIGMORA_BENCH_OPENCV=$opencv >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
for bench in toy_bench colormodels_bench corrector_bench opencv_compare_bench; do
  [[ -x "$build/bench/$bench" ]] && "$build/bench/$bench" "$@"
done
exit 0
