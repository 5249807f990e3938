#!/usr/bin/env bash
# Formatting and lint by the repository's own settings, one check per run.
#   scripts/lint.sh format           every tracked C++ file formatted by .clang-format
#                                    (clang-format --dry-run --Werror)
#   scripts/lint.sh tidy BUILD-DIR   no clang-tidy finding (.clang-tidy) in the tracked sources that
#                                    BUILD-DIR's compile_commands.json compiles
#   scripts/lint.sh suites           every parameterised test suite is called <Something>Test and
#                                    names its cases with the shared testing::NameOfCase()
#   scripts/lint.sh python           pyflakes over every tracked Python file
#   scripts/lint.sh shell            shellcheck over every tracked shell script
#   scripts/lint.sh js               node --check (syntax) over every tracked JavaScript file, and
#                                    the package's runtime type-checked (tsc --checkJs, strict, by
#                                    js/tsconfig.json; npm ci installs TypeScript when missing)
# Prints the offending places (file:line where the tool gives one) and exits 1 on any finding,
# and also when the tool cannot run: a check that did not look must not pass.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1

usage() {
  echo "usage: scripts/lint.sh format | tidy BUILD-DIR | suites | python | shell | js" >&2
  exit 2
}

# need TOOL PACKAGE: fails the check when TOOL is missing (scripts/setup.sh installs PACKAGE).
need() {
  command -v "$1" >/dev/null && return
  echo "lint: $1 not found (Debian package $2; scripts/setup.sh installs it)" >&2
  exit 1
}

# tracked PATTERN...: the tracked files matching the git pathspecs, NUL-separated.
tracked() {
  git ls-files -z -- "$@"
}

tidy() {
  local build=$1 database output status
  need clang-tidy clang-tidy
  database="$build/compile_commands.json"
  [[ -f "$database" ]] || { echo "lint: no $database (configure BUILD-DIR with CMake first)" >&2; exit 1; }
  # The sources the build compiles, once each (the kernels are compiled once per instruction
  # set), that git tracks.
  local sources
  mapfile -t sources < <(python3 - "$database" <<'PY'
import json, os, subprocess, sys
tracked = set(subprocess.run(["git", "ls-files", "*.cpp"], capture_output=True, text=True, check=True).stdout.split())
compiled = {os.path.relpath(entry["file"]) for entry in json.load(open(sys.argv[1]))}
print("\n".join(sorted(compiled & tracked)))
PY
  )
  [[ ${#sources[@]} -gt 0 && -n "${sources[0]}" ]] || { echo "lint: no tracked source compiled in $build" >&2; exit 1; }
  # clang-tidy exits non-zero on a finding (all warnings are errors), on a compile error and when
  # it crashes; xargs passes any of them on.
  output=$(printf '%s\0' "${sources[@]}" |
    xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>&1)
  status=$?
  if [[ $status -ne 0 ]]; then
    grep -E '(warning|error):|Segmentation|Stack dump|terminated' <<<"$output" || tail -n 40 <<<"$output"
    echo "lint: clang-tidy failed (exit $status) over ${#sources[@]} sources" >&2
    exit 1
  fi
  echo "lint: clang-tidy clean over ${#sources[@]} sources"
}

# Every INSTANTIATE_TEST_SUITE_P in the tracked C++ files, wherever they live.
suites() {
  python3 - <<'PY'
import re
import subprocess
import sys

files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], capture_output=True, text=True, check=True).stdout.split()
problems = []
for path in files:
    text = open(path, encoding="utf-8").read()
    for match in re.finditer(r"\bINSTANTIATE_TEST_SUITE_P\s*\(", text):
        if text.startswith("#define", text.rfind("\n", 0, match.start()) + 1):
            continue
        # The macro's arguments, up to the parenthesis that closes it.
        depth, end = 1, match.end()
        while depth and end < len(text):
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            end += 1
        arguments = text[match.end():end - 1]
        line = text.count("\n", 0, match.start()) + 1
        parts = [part.strip() for part in arguments.split(",", 2)]
        suite = parts[1] if len(parts) > 1 else ""
        if not re.search(r"\bNameOfCase\s*\(\s*\)\s*$", arguments.strip()):
            problems.append(f"{path}:{line}: {suite} does not name its cases: pass testing::NameOfCase() "
                            "(tests/support/named_case.h) and give each case a name")
        if not suite.endswith("Test"):
            problems.append(f"{path}:{line}: parameterised suite {suite} should be called {suite}Test")
if problems:
    print("\n".join(problems))
    sys.exit(1)
PY
}

case "${1:-}" in
  format)
    need clang-format clang-format
    tracked '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror
    ;;
  tidy)
    [[ $# -eq 2 ]] || usage
    tidy "$2"
    ;;
  suites)
    suites
    ;;
  python)
    need pyflakes3 pyflakes3
    tracked '*.py' | xargs -0 -r pyflakes3
    ;;
  shell)
    need shellcheck shellcheck
    tracked '*.sh' .ci/run | xargs -0 -r shellcheck --external-sources
    ;;
  js)
    need node nodejs
    status=0
    while IFS= read -r -d '' file; do
      node --check "$file" || status=1
    done < <(tracked '*.js' '*.mjs')
    if [[ ! -x js/node_modules/.bin/tsc ]]; then
      (cd js && npm ci --prefer-offline --no-audit --no-fund >/dev/null) || { echo "lint: npm ci in js/ failed" >&2; exit 1; }
    fi
    js/node_modules/.bin/tsc -p js/tsconfig.json || status=1
    exit $status
    ;;
  *)
    usage
    ;;
esac
