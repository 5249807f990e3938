#!/usr/bin/env bash
# Builds the JavaScript package `pigmora` (js/) and packs it into build/js/pigmora-VERSION.tgz,
# installing what the build needs first: Debian's WebAssembly compiler (scripts/setup.sh web)
# and the package's development dependencies, pinned in js/package-lock.json (npm ci, from
# npm's cache when it has them).
#   scripts/js.sh           build and pack the package
#   scripts/js.sh --test    also build what its tests compare with, and run them
# Builds, in the web page's pair (scripts/web_env.sh): build/web-cmake (the shipped module,
# WebAssembly SIMD) and build/web-plain (the same without SIMD, for the tests); and build/test-gcc
# (the native writer of the golden files, unless PIGMORA_JS_GOLDEN_WRITER names one built
# elsewhere, as scripts/test.sh does).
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

(cd "$root/js" && npm ci --prefer-offline --no-audit --no-fund)
web_build "$root" pigmora_js
node "$root/js/tools/write_package.mjs" "$root/build/web-cmake/js/catalogue.json" \
  "$root/build/web-cmake/js/pigmora.wasm" "$out/package"
rm -f "$out"/pigmora-*.tgz
(cd "$out/package" && npm pack --pack-destination "$out")
[[ "${1:-}" == --test ]] || exit 0

web_build_plain "$root" pigmora_js
writer=${PIGMORA_JS_GOLDEN_WRITER:-}
if [[ -z "$writer" ]]; then
  cmake -S "$root" --preset test-gcc >/dev/null
  cmake --build "$root/build/test-gcc" -j"$(nproc)" --target js_golden_writer
  writer="$root/build/test-gcc/js/js_golden_writer"
fi
rm -rf "$out/golden" && mkdir -p "$out/golden"
"$writer" "$out/golden" >/dev/null
cd "$root/js" && node --test test/*.test.mjs
