# shellcheck shell=bash
# Sourced by scripts/web.sh and scripts/test.sh (stage web): the environment Debian's WebAssembly
# compiler needs, and the build of the web targets.
#
# The compiler runs parts of itself under Node.js with Debian's Node modules (node-acorn and
# friends); when another Node.js comes first on PATH, only NODE_PATH lets it find them.
export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"
# Its Python parts are written for Debian's Python, whatever python3 comes first on PATH.
export EMSDK_PYTHON=/usr/bin/python3

# The WebAssembly builds are configured by two presets of CMakePresets.json, through emcmake: "web"
# (build/web-cmake, WebAssembly SIMD as shipped; the page lands in build/web) and "web-plain"
# (build/web-plain, the same without SIMD, to compare with). The page, the JavaScript package's
# module and the kernels' tests and rates (PIGMORA_WEB_TESTS) are all targets of the one pair.

# web_build ROOT TARGET...: builds the targets in build/web-cmake.
web_build() {
  web_build_preset "$1" web "${@:2}"
}

# web_build_plain ROOT TARGET...: builds the targets in build/web-plain.
web_build_plain() {
  web_build_preset "$1" web-plain "${@:2}"
}

# web_build_preset ROOT PRESET TARGET...: configures the preset's build with emcmake and builds
# the targets (by the build preset of the same name, which knows the folder).
web_build_preset() {
  local source_dir=$1 preset=$2
  shift 2
  (cd "$source_dir" && emcmake cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j"$(nproc)" --target "$@")
}
