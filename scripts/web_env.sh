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
# page lands in build/web.
web_build() {
  local source_dir=$1
  shift
  emcmake cmake -S "$source_dir" -B "$source_dir/build/web-cmake" -DCMAKE_BUILD_TYPE=Release -DPIGMORA_BUILD_WEB=ON \
    -DPIGMORA_WERROR=ON -DPIGMORA_WEB_PAGE_DIR="$source_dir/build/web" >/dev/null &&
    cmake --build "$source_dir/build/web-cmake" -j"$(nproc)" --target "$@"
}
