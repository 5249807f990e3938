#!/usr/bin/env bash
# Formatting and lint by the repository's own settings (.clang-format, .clang-tidy).
#   scripts/lint.sh format           every tracked C++ file formatted (clang-format --dry-run --Werror)
#   scripts/lint.sh tidy BUILD-DIR   no clang-tidy finding in the tracked sources that BUILD-DIR's
#                                    compile_commands.json compiles
# Prints the offending places and exits 1 on any difference or finding.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1

case "${1:-}" in
  format)
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    ;;
  tidy)
    build=${2:?usage: scripts/lint.sh tidy BUILD-DIR}
    # The sources the build compiles, once each (the kernels are compiled once per instruction
    # set), that git tracks.
    mapfile -t sources < <(python3 - "$build/compile_commands.json" <<'PY'
import json, os, subprocess, sys
tracked = set(subprocess.run(["git", "ls-files", "*.cpp"], capture_output=True, text=True, check=True).stdout.split())
compiled = {os.path.relpath(entry["file"]) for entry in json.load(open(sys.argv[1]))}
print("\n".join(sorted(compiled & tracked)))
PY
    )
    [[ ${#sources[@]} -gt 0 ]] || { echo "lint: no compiled sources found in $build" >&2; exit 1; }
    printf '%s\0' "${sources[@]}" |
      xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>/dev/null |
      grep -E '(warning|error):' && exit 1
    exit 0
    ;;
  *)
    echo "usage: scripts/lint.sh format | tidy BUILD-DIR" >&2
    exit 2
    ;;
esac
