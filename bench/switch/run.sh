#!/usr/bin/env bash
# Page switches in the real window: the time from a sidebar click (and from
# Alt+<digit>) to the page's content drawn and still, for every sidebar page,
# the first time it is opened after start and the second time, with a year
# of a busy café's data (bench/idle/profile.sh: seed_year_of_data). The test
# build on a 1600 x 1000 virtual display, painting as the program paints on
# this machine (without GPU compositing where there is no /dev/dri/renderD*);
# its page is the release page, driven by bench/switch/switch.js as a page
# script (which says how each switch is timed). Clicks and keys are real ones
# on the display (xdotool). Build first (make host).
#
#   bench/switch/run.sh          (npm run bench:switch)
#
# Each of SWITCH_RUNS runs (default 5) starts the program four times, each
# in a fresh copy of one seeded profile, signed in (the session stored), on
# the dashboard as the program starts for a café and on the Terms page
# (SWITCH_STARTS="dashboard terms" by default):
#   clicks    every other sidebar page clicked in the sidebar's order
#             (first), then every page again (second), then the shown
#             page's link once more (floor: a click that changes nothing,
#             from the input to the next frame)
#   keys      Alt+1, 3, ..., 9 but the start page's own (first), then all
#             again (second)
# So every page is opened a first time by click and by key from one start
# or the other, the dashboard from the Terms page, the Terms page (which has
# no key) from the dashboard.
# Printed: per page, start and way, the median and worst over the runs, the
# goal (<= 300 ms the first time, <= 150 ms the second), judged for clicks
# and for keys each on its own, the CPU time of the
# program's processes from the input until the page was drawn still
# (sampled about every 50 ms; clicks), which a busy machine inflates less
# than the times, and, for the first time, the median of "rendered" (until
# the page's chunk had loaded and it first rendered in place of the loading
# line). With SWITCH_FRAME_GAPS=1 also the longest gap between two animation
# frames on the way (the longest stretch the page's thread was busy; asking
# for every frame costs CPU, so not by default). Floors from the same runs:
# the click that changes nothing, and the Terms page opened the second time
# (a page with nothing to read). Also how long the input took from xdotool
# to the page.
# SWITCH_PAGES limits the pages (slugs: dashboard history food inventory
# expenses website-profile analytics reports maintenance activity-logs
# settings terms-&-conditions); SWITCH_SHOTS=<folder> keeps a screenshot
# after each step of the first run; SWITCH_RESULTS=<file> appends each
# step's line (JSON) to that file.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/host}
test_build=$build/src/app/korvinel-pos-test
x_window=$build/tests/window/x_window
driver=$build/src/sql/korvinel-sql-driver
runs=${SWITCH_RUNS:-5}
title="Korvinel Gaming - POS System"
session_key="korvinel-gaming:auth-session"
script=$root/bench/switch/switch.js

# shellcheck source=bench/idle/profile.sh
source "$root/bench/idle/profile.sh"
require_programs "$test_build" "$x_window" "$driver"
run_on_display KORVINEL_SWITCH_ON_DISPLAY "$@"

# Sidebar pages: slug, route, Alt digit (- when it has none).
pages=(
  "dashboard dashboard 1"
  "history history 3"
  "food food 6"
  "inventory inventory -"
  "expenses expenses 7"
  "website-profile website-profile -"
  "analytics analytics 5"
  "reports reports 9"
  "maintenance ai-maintenance -"
  "activity-logs activity-logs 4"
  "settings settings 8"
  "terms-&-conditions terms -"
)
wanted() { [ -z "${SWITCH_PAGES:-}" ] || [[ " $SWITCH_PAGES " == *" $1 "* ]]; }

step_json() { # <slug> <route> <how> <round>
  printf '{"slug":"%s","route":"%s","how":"%s","round":"%s"}' "$1" "$2" "$3" "$4"
}

# The plan of one start: its start page and steps, as switch.js reads it.
plan() { # <clicks|keys> <start route>
  local kind=$1 start=$2 steps=() slug route digit round last="" path=/
  [ "$start" = terms ] && path=/terms
  for round in first second; do
    for entry in "${pages[@]}"; do
      read -r slug route digit <<<"$entry"
      wanted "$slug" || continue
      # The start page has been drawn already: no first time of its own.
      [ "$round" = first ] && [ "$route" = "$start" ] && continue
      if [ "$kind" = clicks ]; then
        steps+=("$(step_json "$slug" "$route" click "$round")")
        last="$slug $route"
      elif [ "$digit" != - ]; then
        steps+=("$(step_json "$slug" "$route" "alt+$digit" "$round")")
      fi
    done
  done
  if [ "$kind" = clicks ] && [ -n "$last" ]; then
    # The page shown now, clicked again: nothing to change.
    read -r slug route <<<"$last"
    steps+=("$(step_json "$slug" "$route" click again)")
  fi
  echo "{\"start\":\"$path\",\"startRoute\":\"$start\",\"steps\":[$(IFS=,; echo "${steps[*]}")]}"
}

# One seeded profile, copied for every start.
template=$(mktemp -d /tmp/korvinel-switch-template.XXXXXX)
results=$(mktemp /tmp/korvinel-switch-results.XXXXXX)
finished=""
trap '[ -n "$finished" ] || echo "the benchmark stopped before its summary" >&2; rm -rf "$template" "$results"' EXIT
echo "seeding a year of data..." >&2
fresh_profile
seed_setup_done
seed_year_of_data
seed_session
cp -a "$work/." "$template/"
rm -rf "$work"

profile_from_template() {
  work=$(mktemp -d /tmp/korvinel-switch.XXXXXX)
  cp -a "$template/." "$work/"
  export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
    XDG_RUNTIME_DIR=$work/runtime
}

# CPU time in ms of the program and the web view's processes it started,
# every thread counted (from the scheduler's nanosecond figures).
tree_cpu_ms() { # <pid>
  local p
  for p in "$1" $(pgrep -P "$1"); do cat /proc/"$p"/task/*/schedstat 2>/dev/null; done |
    awk '{ s += $1 } END { printf "%.1f\n", s / 1e6 }'
}

# Starts the test build with the plan and does what the page script asks
# ("do: click <x> <y>", "do: key <keys>") until it reports "switch done";
# appends each step's line to <out>, with when the input was sent and the
# program's CPU time sampled from then until the step was reported
# ("cpuTrace": [epoch ms, CPU ms] pairs, one about every 50 ms).
switch_in_window() { # <out> <kind> <start route> <run>
  local out=$1 kind=$2 start=$3 run=$4 pid window="" done=0 reported=0 requests request sent lines trace=""
  {
    echo "window.korvinelSwitchPlan = $(plan "$kind" "$start");"
    [ -n "${SWITCH_FRAME_GAPS:-}" ] && echo "window.korvinelSwitchPlan.frameGaps = true;"
    cat "$script"
  } >"$work/switch.js"
  KORVINEL_TEST_PROBE_REPORT="$work/report" KORVINEL_TEST_PAGE_SCRIPT="$work/switch.js" \
    "$test_build" >"$work/out" 2>"$work/err" &
  pid=$!
  read -r window _ < <("$x_window" find "$title" 30) || true
  if [ -z "$window" ]; then
    echo "the window did not appear ($kind from $start, run $run)" >&2
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    return 1
  fi
  # The window takes the keyboard now, while the start page settles: the
  # first Alt key would otherwise also be the window's first focus, which
  # refetches every query the page shows.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  : >"$work/steps"
  for _ in $(seq 1 6000); do
    [ -n "$trace" ] && trace+=",[$(date +%s%3N),$(tree_cpu_ms "$pid")]"
    lines=$(grep -c '^switch {' "$work/report" 2>/dev/null || true)
    while [ "$reported" -lt "${lines:-0}" ]; do
      reported=$((reported + 1))
      echo "$(sed -n "$reported"p "$work/sent") [${trace#,}]" >>"$work/steps"
      trace=""
    done
    grep -q '^switch \(done\|error\)' "$work/report" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    mapfile -t requests < <(sed -n 's/^do: //p' "$work/report" 2>/dev/null)
    while [ "$done" -lt "${#requests[@]}" ]; do
      request=${requests[$done]}
      trace=",[$(date +%s%3N),$(tree_cpu_ms "$pid")]"
      sent=$(date +%s%3N)
      case $request in
      "click "*)
        read -r _ x y <<<"$request"
        xdotool mousemove --window "$window" "$x" "$y" click 1
        ;;
      "key "*)
        xdotool windowfocus --sync "$window" key --clearmodifiers -- "${request#key }"
        ;;
      esac
      echo "$sent" >>"$work/sent"
      done=$((done + 1))
      if [ -n "${SWITCH_SHOTS:-}" ] && [ "$run" = 1 ]; then
        mkdir -p "$SWITCH_SHOTS"
        (sleep 2 && import -window root "$SWITCH_SHOTS/$kind-$start-$done.png") &
      fi
    done
    sleep 0.05
  done
  "$x_window" close "$window"
  wait "$pid" 2>/dev/null || true
  if ! grep -q '^switch done' "$work/report" 2>/dev/null; then
    echo "the switch script did not finish ($kind from $start, run $run): $(grep '^switch error' "$work/report" 2>/dev/null || echo "no report")" >&2
    grep -E '^(page error|console error)' "$work/report" >&2 || true
    tail -n 20 "$work/err" >&2
    return 1
  fi
  grep '^switch {' "$work/report" | sed 's/^switch //' | paste -d' ' - "$work/steps" |
    awk -v run="$run" '{ trace = $NF; sent = $(NF - 1); $NF = ""; $(NF - 1) = ""; sub(/}[ ]*$/, "");
      print $0 ",\"sentAt\":" sent ",\"cpuTrace\":" trace ",\"run\":" run "}" }' >>"$out"
}

echo "page switches in the real window, a year of data, ${runs} run(s)"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
  for start in ${SWITCH_STARTS:-dashboard terms}; do
    for kind in clicks keys; do
      profile_from_template
      # A start that fails is reported and left out; the other starts go on.
      switch_in_window "$results" "$kind" "$start" "$run" || true
      rm -rf "$work"
    done
  done
done
[ -n "${SWITCH_RESULTS:-}" ] && cat "$results" >>"$SWITCH_RESULTS"

node "$root/bench/switch/summary.js" "$results"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
finished=1
