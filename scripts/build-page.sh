#!/usr/bin/env bash
# Builds the page into dist/ unless dist/ already holds the build of the same
# inputs: the files under web/, the build's configuration, the locked
# packages and the build settings read from the environment (VITE_*,
# NODE_ENV). An unchanged dist/ keeps its files as they are, so the host
# build packs and compiles nothing again either. FORCE=1 builds anyway.
set -euo pipefail
cd "$(dirname "$0")/.."

stamp=build/page-build.stamp

inputs_hash() {
  {
    find web vite.config.ts tsconfig.json package.json package-lock.json -type f -print0 |
      LC_ALL=C sort -z | xargs -0 sha256sum
    local name
    while IFS= read -r name; do
      printf '%s=%s\n' "$name" "${!name}"
    done < <(compgen -e | grep -E '^(VITE_.*|NODE_ENV)$' | LC_ALL=C sort)
  } | sha256sum | cut -d' ' -f1
}

# What dist/ holds now, so a build made by hand, or a dist/ changed or
# removed since, is not taken for the one recorded.
dist_listing() {
  find dist -type f -printf '%P %s %T@\n' 2>/dev/null | LC_ALL=C sort | sha256sum | cut -d' ' -f1
}

inputs=$(inputs_hash)
if [ "${FORCE:-0}" != 1 ] && [ -f dist/index.html ] && [ -f "$stamp" ] &&
  [ "$(cat "$stamp")" = "$inputs $(dist_listing)" ]; then
  echo "The page in dist/ is up to date."
  exit 0
fi

rm -f "$stamp"
npx vite build --logLevel warn
mkdir -p "$(dirname "$stamp")"
echo "$inputs $(dist_listing)" >"$stamp"
