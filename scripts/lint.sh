#!/usr/bin/env bash
# Formatting and lint by the repository's own settings, one check per run.
#   scripts/lint.sh format           every tracked C++ file formatted by .clang-format
#                                    (clang-format --dry-run --Werror)
#   scripts/lint.sh tidy BUILD-DIR   no clang-tidy finding (.clang-tidy) in the tracked sources that
#                                    BUILD-DIR's compile_commands.json compiles
#   scripts/lint.sh suites           every parameterised test suite is called <Something>Test and
#                                    names its cases with the shared testing::NameOfCase()
#   scripts/lint.sh isa              no instruction-set conditional (#if on __AVX2__, __SSE2__,
#                                    __FMA__, __aarch64__, __ARM_NEON, __wasm_simd128__...) and
#                                    no intrinsics header outside simd/, where per-set code lives
#   scripts/lint.sh comments         no comment line of a paragraph (one starting within the first
#                                    eight columns) runs past 100 columns in C++, Python, shell,
#                                    CMake or JavaScript: prose is wrapped at 100, code at 120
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
  echo "usage: scripts/lint.sh format | tidy BUILD-DIR | suites | isa | comments | python | shell | js" >&2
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

# Per-set code only in simd/: elsewhere a kernel asks simd/'s helpers and constants (kLanes,
# kFusesMultiplyAdd...), never the compiler's macros of an instruction set or its intrinsics. The
# macros of a target as a whole (__x86_64__, __wasm__, __EMSCRIPTEN__) stay allowed where no
# vector code hangs on them (simd/instruction_sets.h turns __x86_64__ into the list of sets).
# Comment paragraphs are read at 100 columns; clang-format wraps code at 120 but leaves a comment
# that fits 120 alone, so this holds the narrower width. Comments set deep inside an expression
# (past the eighth column) are notes on one value, not paragraphs, and are left to clang-format.
comments() {
  python3 - <<'PY'
import re
import subprocess
import sys

# A paragraph's line: the marker within the first eight columns and its text right after one space
# (a line indented further is a command or a table, kept as written); '#' marks comments only in
# the languages where it does.
SLASHES = re.compile(r"^ {0,8}// ?\S")
HASH = re.compile(r"^ {0,8}# ?(?!!)\S")
HASH_LANGUAGES = (".py", ".sh", ".cmake", "CMakeLists.txt")
files = subprocess.run(["git", "ls-files", "*.cpp", "*.h", "*.mjs", "*.js", "*.ts", "*.py", "*.sh", "*.cmake",
                        "CMakeLists.txt"], capture_output=True, text=True, check=True).stdout.split()
found = False
for path in files:
    paragraph = HASH if path.endswith(HASH_LANGUAGES) else SLASHES
    for number, line in enumerate(open(path, encoding="utf-8").read().split("\n"), 1):
        if len(line) > 100 and paragraph.match(line):
            print(f"{path}:{number}: comment line of {len(line)} columns (at most 100)")
            found = True
sys.exit(1 if found else 0)
PY
}

isa() {
  python3 - <<'PY'
import re
import subprocess
import sys

SET_MACRO = re.compile(r"\b__(AVX\w*|SSE\w*|FMA\w*|F16C|BMI\d?|POPCNT|LZCNT|PCLMUL|AES|SHA|VPCLMULQDQ|GFNI|"
                       r"ARM_NEON\w*|ARM_FEATURE_\w+|aarch64|arm|ARM_ARCH\w*|wasm_simd128|wasm_relaxed_simd|"
                       r"riscv_v\w*|ALTIVEC|VSX|MMX)__\b")
CONDITIONAL = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b(.*)")
INTRINSICS = re.compile(r"^\s*#\s*include\s*<(\w*intrin\.h|arm_neon\.h|arm_sve\.h|wasm_simd128\.h|"
                        r"[a-z]mmintrin\.h|avx\w*\.h)>")
files = subprocess.run(["git", "ls-files", "*.c", "*.cc", "*.cpp", "*.h", "*.hpp", "*.inc"],
                       capture_output=True, text=True, check=True).stdout.split()
problems = []
for path in files:
    if path.startswith("simd/"):
        continue
    lines = open(path, encoding="utf-8").read().split("\n")
    for number, line in enumerate(lines, 1):
        # A directive continued with backslashes is read whole.
        whole, at = line, number
        while whole.endswith("\\") and at < len(lines):
            whole = whole[:-1] + lines[at]
            at += 1
        conditional = CONDITIONAL.match(whole)
        if conditional and SET_MACRO.search(conditional.group(2)):
            problems.append(f"{path}:{number}: instruction-set conditional outside simd/: {line.strip()}")
        elif INTRINSICS.match(whole):
            problems.append(f"{path}:{number}: intrinsics header outside simd/: {line.strip()}")
if problems:
    print("\n".join(problems))
    print("lint: per-set code belongs in simd/ (a helper or constant of simd/lanes.h, simd/words.h...)")
    sys.exit(1)
print(f"lint: no instruction-set code outside simd/ in {len(files)} files")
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
  isa)
    isa
    ;;
  comments)
    comments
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
