#!/usr/bin/env bash
# Typing in the real window: how long after a key the page's script runs
# again, and until the next frame, beside a bare input on a blank page (the
# floor) measured in the same run. The test build, on a 1600 x 1000 virtual
# display, painting as the program paints on this machine (without GPU
# compositing where there is no /dev/dri/renderD*). Build first (make host,
# or npx vite build and cmake --build build/host).
#
#   bench/typing/run.sh          (npm run bench:typing)
#
# Fields, each in a fresh profile, TYPING_RUNS times (default 1):
#   blank page, bare input       a page of the program's origin holding one input
#   dashboard, bare input        the same input over the signed-in dashboard with
#                                50 running bookings (60 PC seats)
#   add-booking customer name    the dialog over that dashboard, walk-in, PC-51
#   add-booking WhatsApp         its WhatsApp field
# 20 keys each, typed on the display's keyboard (xdotool); bench/typing/typing.js
# says how each is timed;
# TYPING_SHOTS=<folder> keeps a screenshot of the dialog after the last key.
# Printed: the median and worst of each time over every run's keys (the
# page's own input handlers, the script running again, the next frame), and
# the medians' ratio to the floor's.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/host}
test_build=$build/src/app/korvinel-pos-test
x_window=$build/tests/window/x_window
driver=$build/src/sql/korvinel-sql-driver
runs=${TYPING_RUNS:-1}
title="Korvinel Gaming - POS System"
session_key="korvinel-gaming:auth-session"
script=$root/bench/typing/typing.js

command -v xdotool >/dev/null || {
  echo "xdotool is needed to type on the virtual display" >&2
  exit 1
}
for program in "$test_build" "$x_window" "$driver"; do
  [ -x "$program" ] || {
    echo "missing $program: build the host first" >&2
    exit 1
  }
done

if [ -z "${KORVINEL_TYPING_ON_DISPLAY:-}" ]; then
  export KORVINEL_TYPING_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$0" "$@"
fi

# shellcheck source=bench/idle/profile.sh
source "$root/bench/idle/profile.sh"
if ! compgen -G "/dev/dri/renderD*" >/dev/null; then export KORVINEL_GPU=off; fi

# Starts the test build with the given variables and does what its page
# script asks for ("do: type <text>": a key every 150 ms into the focused
# window; "do: shot <name>": a screenshot for TYPING_SHOTS) until it reports
# "typing done", then closes it; appends the report's figures to <out>.
type_in_window() { # <out> <env assignments...>
  local out=$1 pid window="" i typed=0 requests
  shift
  env KORVINEL_TEST_PROBE_REPORT="$work/report" "$@" "$test_build" >"$work/out" 2>"$work/err" &
  pid=$!
  read -r window _ < <("$x_window" find "$title" 30) || true
  for i in $(seq 1 600); do
    grep -q '^typing \(done\|error\)' "$work/report" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    mapfile -t requests < <(sed -n 's/^do: //p' "$work/report" 2>/dev/null)
    while [ "$typed" -lt "${#requests[@]}" ]; do
      case ${requests[$typed]} in
      "type "*)
        [ -n "$window" ] && xdotool windowfocus --sync "$window"
        xdotool type --delay 150 -- "${requests[$typed]#type }"
        ;;
      "shot "*)
        [ -n "${TYPING_SHOTS:-}" ] && mkdir -p "$TYPING_SHOTS" &&
          import -window root "$TYPING_SHOTS/${requests[$typed]#shot }.png"
        ;;
      esac
      typed=$((typed + 1))
    done
    sleep 0.2
  done
  if [ -n "$window" ]; then "$x_window" close "$window"; else kill "$pid"; fi
  wait "$pid" 2>/dev/null || true
  if ! grep -q '^typing done' "$work/report" 2>/dev/null; then
    echo "the typing script did not finish: $(grep '^typing error' "$work/report" 2>/dev/null || echo "no report")" >&2
    cat "$work/err" >&2
    return 1
  fi
  grep '^typing {' "$work/report" | sed 's/^typing //' >>"$out"
}

results=$(mktemp /tmp/korvinel-typing-results.XXXXXX)
trap 'rm -f "$results"' EXIT
echo "typing in the real window, ${runs} run(s), 20 keys per field and run"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq 1 "$runs"); do
  fresh_profile
  {
    echo "<!doctype html><title>$title</title><body data-typing=\"blank\"><script>"
    cat "$script"
    echo "</script></body>"
  } >"$work/blank.html"
  type_in_window "$results" KORVINEL_TEST_PROBE_PAGE="$work/blank.html"
  rm -rf "$work"

  fresh_profile
  seed_setup_done
  seed_running_bookings 60
  seed_session
  type_in_window "$results" KORVINEL_TEST_PAGE_SCRIPT="$script"
  rm -rf "$work"
done

node -e '
const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
const fields = new Map();
for (const line of lines) {
  const { field, handlers, script, frame } = JSON.parse(line);
  const f = fields.get(field) ?? { handlers: [], script: [], frame: [] };
  f.handlers.push(...handlers);
  f.script.push(...script);
  f.frame.push(...frame);
  fields.set(field, f);
}
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };
const worst = (v) => Math.max(...v);
const floorName = "blank page, bare input";
const floor = fields.get(floorName);
const ms = (v) => v.toFixed(1).padStart(6);
console.log("ms per key, median (worst)         handlers        script         frame   script / frame vs the floor");
for (const [name, f] of fields) {
  const ratio = name === floorName ? "(floor)"
    : `${(median(f.script) / median(floor.script)).toFixed(2)} x / ${(median(f.frame) / median(floor.frame)).toFixed(2)} x`;
  const cell = (v) => `${ms(median(v))} (${ms(worst(v))})`;
  console.log(name.padEnd(28), cell(f.handlers), cell(f.script), cell(f.frame), "  ", ratio);
}
' "$results"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
