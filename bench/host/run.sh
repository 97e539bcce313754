#!/usr/bin/env bash
# Host benchmarks: cold start against the bare WebKitGTK floor (on a virtual
# display), the bridge round trip and the dashboard's reads in the real
# window against their floors, serving the largest embedded asset, and the
# start's database preload with and without its integrity check. Build first
# (make host).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/host}
"$build/bench/host/korvinel-bench-serve-asset"
"$build/bench/host/korvinel-bench-start-check"
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$build/bench/host/korvinel-bench-bridge" \
  "$build/src/app/korvinel-pos-test" bench/host/bridge_probe.html
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$build/bench/host/korvinel-bench-cold-start" \
  "$build/src/app/korvinel-pos-test" "$build/bench/host/korvinel-bench-floor" "${RUNS:-5}"
bench/host/dialog_window.sh
