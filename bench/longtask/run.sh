#!/usr/bin/env bash
# How long the page's thread is held at a stretch after the signed-in shell
# draws, in the real window with a year of a busy café's data
# (bench/idle/profile.sh: seed_year_of_data): while the thread runs one task,
# a key or a click typed by the staff waits for it. The test build on a
# 1600 x 1000 virtual display, painting as the program paints on this
# machine (without GPU compositing where there is no /dev/dri/renderD*); its
# page is the release page, watched by bench/longtask/longtask.js as a page
# script (which says how). Build first (make host).
#
#   bench/longtask/run.sh        (npm run bench:longtask)
#
# Each of LONGTASK_RUNS runs (default 3) starts the program three times,
# each in a fresh copy of one seeded profile, signed in (the session
# stored), and watches it for LONGTASK_SECONDS (default 15) after the shell
# draws:
#   dashboard   at "/", where the program starts and a sign-in lands, the
#               pointer moved every second as by the staff at work
#   terms       the same on the Terms page, which reads and draws next to
#               nothing: what the shell and the pages' code loading ahead
#               cost alone
#   left-alone  at "/", nobody at the window, the pointer still
# Printed per case: the median and worst of each run's longest stretch over
# the whole time, and after the start page was first drawn and still (its
# own drawing, the stretch of its last change and those right after it, is
# waited for anyway; goal for both: no stretch over 50 ms),
# when the start page was still, then every stretch of 30 ms or more with
# when it began (ms after the shell drew) and the code chunks asked for
# just before or during it.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/host}
test_build=$build/src/app/korvinel-pos-test
x_window=$build/tests/window/x_window
driver=$build/src/sql/korvinel-sql-driver
runs=${LONGTASK_RUNS:-3}
seconds=${LONGTASK_SECONDS:-15}
title="Korvinel Gaming - POS System"
session_key="korvinel-gaming:auth-session"
script=$root/bench/longtask/longtask.js

# shellcheck source=bench/idle/profile.sh
source "$root/bench/idle/profile.sh"
require_programs "$test_build" "$x_window" "$driver"
run_on_display KORVINEL_LONGTASK_ON_DISPLAY "$@"

template=$(mktemp -d /tmp/korvinel-longtask-template.XXXXXX)
results=$(mktemp /tmp/korvinel-longtask-results.XXXXXX)
trap 'rm -rf "$template" "$results"' EXIT
echo "seeding a year of data..." >&2
fresh_profile
seed_setup_done
seed_year_of_data
seed_session
cp -a "$work/." "$template/"
# The web view's helper processes may still be leaving the profile.
rm -rf "$work" 2>/dev/null || true

# Starts the test build on <start> and appends its report line, with the
# case's name and the run, to $results.
watch_start() { # <case> <start path> <start route> <pointer moved every ms, or 0> <run>
  local name=$1 start=$2 route=$3 moves=$4 run=$5 pid window="" line=""
  work=$(mktemp -d /tmp/korvinel-longtask.XXXXXX)
  cp -a "$template/." "$work/"
  export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
    XDG_RUNTIME_DIR=$work/runtime
  {
    echo "window.korvinelLongtaskPlan = {\"start\":\"$start\",\"startRoute\":\"$route\",\"seconds\":$seconds,\"movesEveryMs\":$moves};"
    cat "$script"
  } >"$work/longtask.js"
  KORVINEL_TEST_PROBE_REPORT="$work/report" KORVINEL_TEST_PAGE_SCRIPT="$work/longtask.js" \
    "$test_build" >"$work/out" 2>"$work/err" &
  pid=$!
  read -r window _ < <("$x_window" find "$title" 30) || true
  if [ -n "$window" ]; then
    # The window has the keyboard, as it has on a desktop: its first focus
    # later would read every query of the page shown again.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    for _ in $(seq 1 $(((seconds + 45) * 10))); do
      line=$(grep -m1 '^longtask ' "$work/report" 2>/dev/null || true)
      [ -n "$line" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    "$x_window" close "$window"
  else
    kill "$pid"
  fi
  wait "$pid" 2>/dev/null || true
  case $line in
  "longtask {"*)
    echo "{\"case\":\"$name\",\"run\":$run,${line#longtask \{}" >>"$results"
    ;;
  *)
    echo "no report from the $name start (run $run): ${line:-nothing}" >&2
    tail -n 20 "$work/err" >&2
    ;;
  esac
  rm -rf "$work" 2>/dev/null || true
}

echo "the page's thread after the signed-in shell drew, real window, a year of data, ${runs} run(s)"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
  watch_start dashboard / dashboard 1000 "$run"
  watch_start terms /terms terms 1000 "$run"
  watch_start left-alone / dashboard 0 "$run"
done
node "$root/bench/longtask/summary.js" "$results"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
