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
#   wizard, bare input           the bare input over the setup wizard of a new
#                                installation (its bulbs chasing)
#   wizard name, wizard e-mail   the wizard's first two steps' fields
#   wizard café name, wizard address
#                                the café step's name and full address
# 20 keys each (the e-mail 26), typed on the display's keyboard (xdotool) a
# key every 150 ms, the wizard's fields after a click into them with the
# display's mouse (as the owner does: the pointer moves over the page);
# bench/typing/typing.js says how each is timed.
# The wizard's e-mail, café name and address, the bare inputs and the
# dialog's name also take a burst of 60 keys typed TYPING_BURST_DELAY ms
# apart (default 30, twice the pace of a very fast typist; 12 is xdotool's
# own), with a click at once on what comes next (Continue, the maps link,
# the tagline, another field): every key must land in the field it was
# typed into. The web view hands the page one key at a time but a click at
# once; the window holds the click until the page has taken the keys typed
# before it (host/src/platform/input_order.h), else those keys would go to
# whatever the click focuses. Each burst also says where its keys reached
# the page (by their keydown's target): keys that reached it after the
# click were overtaken by it, keys that never reached it were lost on the
# display's keyboard (xdotool), before the program.
# TYPING_CASES picks some of: blank dashboard wizard (all by default);
# TYPING_REDUCED_MOTION=1 runs the wizard with the desktop's animations off
# (its bulbs stand still), to tell their share.
# TYPING_SHOTS=<folder> keeps a screenshot of the dialog and the wizard after
# their last keys.
# Printed: the median and worst of each time over every run's keys (the
# page's own input handlers, the script running again, the next frame), the
# medians' ratio to the floor's, the wizard fields' ratio to the add-booking
# dialog's (its two fields' keys together; goal: at most 1.5 x), and where
# each burst's keys went.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/host}
test_build=$build/src/app/korvinel-pos-test
x_window=$build/tests/window/x_window
driver=$build/src/sql/korvinel-sql-driver
runs=${TYPING_RUNS:-1}
burst_delay=${TYPING_BURST_DELAY:-30}
cases=${TYPING_CASES:-blank dashboard wizard}
title="Korvinel Gaming - POS System"
session_key="korvinel-gaming:auth-session"
script=$root/bench/typing/typing.js

# shellcheck source=bench/idle/profile.sh
source "$root/bench/idle/profile.sh"
require_programs "$test_build" "$x_window" "$driver"
run_on_display KORVINEL_TYPING_ON_DISPLAY "$@"

# Starts the test build with the given variables and does what its page
# script asks for ("do: type <text>": a key every 150 ms into the focused
# window; "do: click <x> <y>": a click at window point x, y; "do: burst <x>
# <y> <text>": the text a key every $burst_delay ms,
# then at once a click at window point x, y; "do: shot <name>": a
# screenshot for TYPING_SHOTS) until it reports "typing done", then closes
# it; appends the report's figures to <out>.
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
      "click "*)
        local x y
        read -r _ x y <<<"${requests[$typed]}"
        xdotool mousemove --window "${window:-0}" "$x" "$y" click 1
        ;;
      "burst "*)
        local x y text
        read -r _ x y text <<<"${requests[$typed]}"
        [ -n "$window" ] && xdotool windowfocus --sync "$window"
        xdotool type --delay "$burst_delay" -- "$text"
        xdotool mousemove --window "${window:-0}" "$x" "$y" click 1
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
  grep -E '^(typing|burst) \{' "$work/report" >>"$out"
  grep '^note: ' "$work/report" >&2 || true
}

results=$(mktemp /tmp/korvinel-typing-results.XXXXXX)
trap 'rm -f "$results"' EXIT
echo "typing in the real window, ${runs} run(s), 20 keys per field and run, bursts a key every ${burst_delay} ms"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
# One case of a run: a fresh profile, the window, its fields typed.
run_case() { # <case>
  fresh_profile
  case $1 in
  blank)
    {
      echo "<!doctype html><title>$title</title><body data-typing=\"blank\"><script>"
      cat "$script"
      echo "</script></body>"
    } >"$work/blank.html"
    type_in_window "$results" KORVINEL_TEST_PROBE_PAGE="$work/blank.html"
    ;;
  dashboard)
    seed_setup_done
    seed_running_bookings 60
    seed_session
    type_in_window "$results" KORVINEL_TEST_PAGE_SCRIPT="$script"
    ;;
  wizard)
    "$driver" --data-dir "$data_dir" --preload </dev/null >/dev/null
    [ -n "${TYPING_REDUCED_MOTION:-}" ] && mkdir -p "$XDG_CONFIG_HOME/gtk-3.0" &&
      printf '[Settings]\ngtk-enable-animations=0\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
    type_in_window "$results" KORVINEL_TEST_PAGE_SCRIPT="$script"
    ;;
  esac
  rm -rf "$work"
}

for _ in $(seq 1 "$runs"); do
  for case_name in $cases; do
    run_case "$case_name"
  done
done

node -e '
const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
const fields = new Map();
const bursts = [];
for (const line of lines) {
  if (line.startsWith("burst ")) {
    bursts.push(JSON.parse(line.slice(6)));
    continue;
  }
  const { field, handlers, script, frame } = JSON.parse(line.slice(7));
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
  const ratio = name === floorName ? "(floor)" : !floor ? ""
    : `${(median(f.script) / median(floor.script)).toFixed(2)} x / ${(median(f.frame) / median(floor.frame)).toFixed(2)} x`;
  const cell = (v) => `${ms(median(v))} (${ms(worst(v))})`;
  console.log(name.padEnd(32), cell(f.handlers), cell(f.script), cell(f.frame), "  ", ratio);
}
const dialog = ["add-booking customer name", "add-booking WhatsApp"].map((n) => fields.get(n)).filter(Boolean);
if (dialog.length > 0) {
  const script = dialog.flatMap((f) => f.script);
  const frame = dialog.flatMap((f) => f.frame);
  console.log(`wizard fields vs the add-booking dialog (${ms(median(script))} / ${ms(median(frame))} ms, its two fields), goal <= 1.5 x:`);
  for (const [name, f] of fields) {
    if (!name.startsWith("wizard ") || name.endsWith("bare input")) continue;
    const a = median(f.script) / median(script);
    const b = median(f.frame) / median(frame);
    console.log("  " + name.padEnd(30), `script ${a.toFixed(2)} x, frame ${b.toFixed(2)} x`, a <= 1.5 && b <= 1.5 ? "met" : "NOT met");
  }
}
if (bursts.length > 0) console.log("bursts of 60 keys, then a click on what comes next:");
for (const b of bursts) {
  const whole = b.kept === b.keys && b.moved === 0 && b.lost === 0;
  console.log("  " + b.field.padEnd(36), `kept ${b.kept}/${b.keys}, moved ${b.moved}, lost ${b.lost}`, whole ? "ok" : "KEYS ASTRAY");
  // Where they reached the page tells the cause of keys astray apart.
  const a = b.arrived;
  const reached = a.field + a.next + a.elsewhere;
  const causes = [];
  if (a.afterClick > 0) causes.push(`${a.afterClick} reached the page after the click`);
  if (reached < b.keys) causes.push(`${b.keys - reached} never reached the page (lost before the program)`);
  console.log("  " + "".padEnd(36), `keydowns: ${a.field} in the field, ${a.next} in the clicked one, ${a.elsewhere} elsewhere`
    + (causes.length > 0 ? `; ${causes.join(", ")}` : ""));
}
' "$results"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
