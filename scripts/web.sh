#!/usr/bin/env bash
# Builds Pigmora's web page into build/web (index.html beside pigmora.js and pigmora.wasm),
# installing what the build needs first, and serves that folder on http://127.0.0.1:8000/
# (PORT overrides) until interrupted.
#   scripts/web.sh           build and serve
#   scripts/web.sh --build   build only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  "" | --build) ;;
  *) echo "usage: scripts/web.sh [--build]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh" web
# shellcheck source=scripts/web_env.sh
source "$root/scripts/web_env.sh"
web_build "$root" pigmora_web
[[ "${1:-}" == --build ]] && exit 0

port=${PORT:-8000}
echo "Pigmora: http://127.0.0.1:$port/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
