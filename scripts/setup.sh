#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Pigmora needs. Quick when
# everything is present: apt-get runs (and updates its lists) only for missing packages.
#   scripts/setup.sh       the desktop program and its tests
#   scripts/setup.sh web   also the web page and its tests
#   scripts/setup.sh arm   also the aarch64 cross build and the emulator its tests run under
set -euo pipefail

packages=(
  # build
  cmake g++ clang pkg-config libsdl2-dev
  # formatting and lint checks: C++, Python, shell (JavaScript takes node, below)
  clang-format clang-tidy pyflakes3 shellcheck
  # unit tests, benchmarks, sanitizer and fuzz builds
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  # the parallel forms of the batch conversions and the corrector
  libtbb-dev
  # the Python package and its tests: the bindings, numpy, a virtual environment with pip, pytest
  # and hypothesis, and Dask with its distributed scheduler
  pybind11-dev python3-dev python3-numpy python3-venv python3-pip python3-setuptools python3-wheel python3-pytest
  python3-hypothesis python3-dask python3-distributed
  # end-to-end tests: a private X server, a window manager, input and screenshots
  xvfb xdotool x11-utils x11-apps openbox wmctrl python3-xlib imagemagick
)
# the JavaScript syntax check; the machine's Node.js will do, else Debian's
command -v node >/dev/null || packages+=(nodejs)
if [[ " $* " == *" web "* ]]; then
  # the web page: the WebAssembly compiler; its tests: a browser, and npm for their driver
  # (the machine's Node.js usually brings npm; Debian's comes with Debian's Node.js)
  packages+=(emscripten chromium)
  command -v npm >/dev/null || packages+=(npm)
fi

if [[ " $* " == *" arm "* ]]; then
  # the aarch64 stage: Debian's cross compiler, user-mode emulation, GoogleTest's sources (which
  # libgtest-dev brings; the cross build compiles them for the target)
  packages+=(g++-aarch64-linux-gnu qemu-user googletest)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -o DPkg::Lock::Timeout=600 -y -qq "${missing[@]}" >&2
