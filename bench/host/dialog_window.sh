#!/usr/bin/env bash
# The add-booking dialog's overlay and panel opened in the real window (the
# test build, on a virtual display, painting as it does without a GPU): the
# time to the frame that holds the dialog painted, beside the same with every
# backdrop filter off, measured in the same run by bench/host/dialog_probe.html.
# Build first (make host); then: bench/host/dialog_window.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/host}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1400x900x24 -noreset" "$0" "$@"
fi
work=$(mktemp -d /tmp/korvinel-dialog-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
  XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset KORVINEL_LOG
export KORVINEL_TEST_PROBE_PAGE=$PWD/bench/host/dialog_probe.html KORVINEL_TEST_PROBE_REPORT=$work/report.json
"$build/src/app/korvinel-pos-test" >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 1 240); do
  [ -s "$work/report.json" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
if [ ! -s "$work/report.json" ]; then
  echo "the probe gave no report" >&2
  cat "$work/err" >&2
  exit 1
fi
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
if (r.error) { console.error(r.error); process.exit(1); }
const a = r.asBuilt, f = r.noFilters, goal = 100;
console.log("add-booking dialog in the real window (overlay and panel with the kit classes, over a dashboard-like page):");
console.log(`  painted: median ${a.paintedMs.toFixed(1)} ms, worst ${a.worstMs.toFixed(1)} ms, ${a.framesIn400Ms} frames in the 400 ms after`);
console.log(`  floor, every backdrop filter off: median ${f.paintedMs.toFixed(1)} ms, worst ${f.worstMs.toFixed(1)} ms, ${f.framesIn400Ms} frames`);
console.log(`  ${(a.paintedMs / f.paintedMs).toFixed(2)}x the floor; target < ${goal} ms: ${a.paintedMs < goal ? "met" : "NOT met"}`);
' "$work/report.json"
