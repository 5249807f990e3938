#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Pigmora needs. Quick when
# everything is present: apt-get runs (and updates its lists) only for missing packages.
set -euo pipefail

packages=(
  # build
  cmake g++ clang pkg-config libsdl2-dev
  # unit tests, benchmarks, sanitizer and fuzz builds
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  # the parallel forms of the batch conversions and the corrector
  libtbb-dev
  # end-to-end tests: a private X server, a window manager, input and screenshots
  xvfb xdotool x11-utils x11-apps openbox wmctrl python3-xlib imagemagick
)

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
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
