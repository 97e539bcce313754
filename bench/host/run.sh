#!/usr/bin/env bash
# Host benchmarks: cold start against the bare WebKitGTK floor (on a virtual
# display), and serving the largest embedded asset. Build first (make host).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/host}
"$build/bench/host/korvinel-bench-serve-asset"
xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bench/host/korvinel-bench-cold-start" \
  "$build/src/app/korvinel-pos" "$build/bench/host/korvinel-bench-floor" "${RUNS:-5}"
