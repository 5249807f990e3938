#!/usr/bin/env bash
# Builds the JavaScript package `pigmora` (js/) and packs it into build/js/pigmora-VERSION.tgz,
# installing what the build needs first: Debian's WebAssembly compiler (scripts/setup.sh web)
# and the package's development dependencies, pinned in js/package-lock.json (npm ci, from
# npm's cache when it has them).
#   scripts/js.sh           build and pack the package
#   scripts/js.sh --test    also build what its tests compare with, and run them
# Builds: build/js-simd (the shipped module, WebAssembly SIMD), build/js-scalar (the same
# without SIMD, for the tests), build/js-native (the native writer of the golden files, unless
# PIGMORA_JS_GOLDEN_WRITER names one built elsewhere, as scripts/test.sh does).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  "" | --test) ;;
  *) echo "usage: scripts/js.sh [--test]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh" web
# shellcheck source=scripts/web_env.sh
source "$root/scripts/web_env.sh"
out="$root/build/js"

# wasm_build DIR SIMD: the package's module, built by emcmake with the kernels in WebAssembly SIMD
# (SIMD=ON) or without (OFF).
wasm_build() {
  emcmake cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DPIGMORA_BUILD_WEB=ON -DPIGMORA_WERROR=ON \
    -DPIGMORA_WASM_SIMD="$2" >/dev/null &&
    cmake --build "$1" -j"$(nproc)" --target pigmora_js
}

(cd "$root/js" && npm ci --prefer-offline --no-audit --no-fund)
wasm_build "$root/build/js-simd" ON
node "$root/js/tools/write_package.mjs" "$root/build/js-simd/js/catalogue.json" \
  "$root/build/js-simd/js/pigmora.wasm" "$out/package"
rm -f "$out"/pigmora-*.tgz
(cd "$out/package" && npm pack --pack-destination "$out")
[[ "${1:-}" == --test ]] || exit 0

wasm_build "$root/build/js-scalar" OFF
writer=${PIGMORA_JS_GOLDEN_WRITER:-}
if [[ -z "$writer" ]]; then
  cmake -S "$root" -B "$root/build/js-native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
    -DPIGMORA_WERROR=ON -DPIGMORA_BUILD_PROGRAM=OFF -DPIGMORA_BUILD_BENCHMARKS=OFF -DPIGMORA_BUILD_PARALLEL=OFF >/dev/null
  cmake --build "$root/build/js-native" -j"$(nproc)" --target js_golden_writer
  writer="$root/build/js-native/js/js_golden_writer"
fi
rm -rf "$out/golden" && mkdir -p "$out/golden"
"$writer" "$out/golden" >/dev/null
cd "$root/js" && node --test test/*.test.mjs
