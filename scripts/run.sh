#!/usr/bin/env bash
# Builds Pigmora (installing what the build needs first) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" --preset release >/dev/null
cmake --build "$root/build/release" --target pigmora -j"$(nproc)"
exec "$root/build/release/app/pigmora"
