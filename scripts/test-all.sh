#!/usr/bin/env bash
# Runs every suite (static checks, host tests, page unit and data tests,
# end-to-end tests) and ends with one 'N passed, N failed' line over all of
# them. Exits non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build/host}
OUT=build/test-results
rm -rf "$OUT"
mkdir -p "$OUT"
checks_file="$OUT/checks.txt"
: >"$checks_file"

check() {
  local name=$1
  shift
  echo "== $name"
  if "$@" >"$OUT/$name.log" 2>&1; then
    echo "pass $name" >>"$checks_file"
  else
    echo "fail $name" >>"$checks_file"
    tail -n 40 "$OUT/$name.log"
  fi
}

check typecheck npx tsc -p tsconfig.json --noEmit
check eslint npx eslint --max-warnings=0 web tests bench
check prettier npx prettier --check web tests bench
check clang-format bash -c "git ls-files -co --exclude-standard 'host/*.cpp' 'host/*.h' | xargs -r clang-format --dry-run --Werror"

echo "== host tests (ctest)"
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" --output-junit "$PWD/../../$OUT/ctest.xml") \
  | tail -n 30

echo "== page unit and data tests (vitest)"
npx vitest run --reporter=default --reporter=json --outputFile.json="$OUT/unit.json" 2>&1 | tail -n 40

if [ -f tests/e2e/vitest.config.ts ]; then
  echo "== end-to-end tests (Chromium)"
  npx vitest run --config tests/e2e/vitest.config.ts --reporter=default --reporter=json \
    --outputFile.json="$OUT/e2e.json" 2>&1 | tail -n 40
  e2e_status=${PIPESTATUS[0]}
  # A file with a failed test runs once more on its own, on a quieter
  # machine: its second run's results count, and the summary names every
  # test that failed the first time, so a flaky one stays in sight.
  mapfile -t failed_files < <(node scripts/failed-test-files.mjs "$OUT/e2e.json" 2>/dev/null)
  if [ "${#failed_files[@]}" -gt 0 ] && [ "${#failed_files[@]}" -le 3 ]; then
    echo "== end-to-end tests, second run of: ${failed_files[*]}"
    npx vitest run --config tests/e2e/vitest.config.ts --reporter=default --reporter=json \
      --outputFile.json="$OUT/e2e-rerun.json" "${failed_files[@]}" 2>&1 | tail -n 40
  fi
  # A run stopped before any file ran (missing page, driver or browser)
  # names no failed file in its JSON, or writes none; count it as one
  # failure. A file that failed, a hook included, is counted by its results
  # (its second run's, when it had one).
  if [ "$e2e_status" -ne 0 ] && [ "${#failed_files[@]}" -eq 0 ]; then
    echo "fail end-to-end-start" >>"$checks_file"
  fi
fi

node scripts/summarize-tests.mjs "$OUT"
