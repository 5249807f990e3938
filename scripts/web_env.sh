# shellcheck shell=bash
# Sourced by scripts/web.sh and scripts/test.sh (stage web): the environment Debian's WebAssembly compiler
# needs, and the build of the web targets.
#
# The compiler runs parts of itself under Node.js with Debian's Node modules (node-acorn and
# friends); when another Node.js comes first on PATH, only NODE_PATH lets it find them.
export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"
# Its Python parts are written for Debian's Python, whatever python3 comes first on PATH.
export EMSDK_PYTHON=/usr/bin/python3

# web_build ROOT TARGET...: configures build/web-cmake for the web and builds the targets; the
# page lands in build/web. The kernels use WebAssembly SIMD, and their tests and rates
# (PIGMORA_WEB_TESTS) are there to build on request.
web_build() {
  local source_dir=$1
  shift
  web_build_in "$source_dir" "$source_dir/build/web-cmake" "$*" -DPIGMORA_WEB_PAGE_DIR="$source_dir/build/web"
}

# web_build_plain ROOT TARGET...: the same build without WebAssembly SIMD, in build/web-plain,
# to compare with.
web_build_plain() {
  local source_dir=$1
  shift
  web_build_in "$source_dir" "$source_dir/build/web-plain" "$*" -DPIGMORA_WASM_SIMD=OFF
}

# web_build_in ROOT DIR "TARGET..." CMAKE-ARG...: configures DIR for the web with the extra
# arguments and builds the (space-separated) targets.
web_build_in() {
  local source_dir=$1 build_dir=$2 targets=()
  read -r -a targets <<<"$3"
  shift 3
  emcmake cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DPIGMORA_BUILD_WEB=ON \
    -DPIGMORA_WERROR=ON -DPIGMORA_WEB_TESTS=ON "$@" >/dev/null &&
    cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"
}
