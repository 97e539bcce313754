#!/usr/bin/env bash
# Idle cost of the real window: CPU and memory of the whole process tree (the
# program and WebKit's web and network processes) while a page sits still,
# each beside the bare WebKitGTK window measured in the same run. Build first
# (make host, or npx vite build and cmake --build build/host).
#
#   bench/idle/run.sh            (npm run bench:idle)
#
# Cases, each in a fresh profile on a 1600 x 1000 virtual display:
#   bare window    bench/host's floor: one web view showing a static page
#   sign-in        the release program, setup done, the sign-in page at rest
#   sign-in, reduced motion
#                  the same with the desktop's animations switched off (the
#                  page honours prefers-reduced-motion): what the page costs
#                  without its fades, pulses and pings
#   setup          the release program on a new installation: the setup
#                  wizard's first step at rest
#   setup:<n>      the same on step <n> (2 to 10): a page script of the
#                  test build walks the wizard there the way the owner does
#                  (typing, Continue, the city picked from its list), then
#                  leaves the page alone
#   beat           the floor of the wizard's bulb chase: the test build
#                  showing a probe page with one bulb-sized dot that changes
#                  its colour every 0.13 s and a text field holding the focus
#                  (a blinking caret, as on the wizard's first step). The
#                  chase must change something every 0.13 s, and without GPU
#                  compositing each change reaches the window as an update of
#                  its own, whatever its size
#   tick           the floor of the dashboard's one update a second: the test
#                  build showing a probe page where two countdown texts, 200
#                  px apart, change once a second
#   dashboard      the release program signed in, on the dashboard with 50
#                  running bookings. The session is stored the way the page
#                  stores it after a sign-in: a probe page of the test build,
#                  served from the program's own origin, writes it into the
#                  page's storage; the release program then restores it.
# Each case waits IDLE_SETTLE seconds (default 20: the splash, the start and
# the script engine's first compilations) after the window appears,
# then counts utime+stime of every process in the tree over IDLE_SECONDS
# (default 60), IDLE_RUNS times (default 1; more prints the median and the
# worst). CPU is printed as % of one core; the virtual display's X server is
# printed apart (on a desktop the compositor does that work). RSS and PSS are
# the sums over the tree once the page has settled. IDLE_SHOTS=<folder> keeps
# a screenshot of each case, IDLE_DETAIL=1 prints the ticks and page faults
# of each process and, where perf may trace the web process, how many painted
# updates it sent: without GPU compositing each one is a fresh shared bitmap
# (one memfd), so their count and the faults show what the CPU went on, and
# the web process's CPU time per update.
# IDLE_CASES limits the cases (a space-separated
# list of: bare signin reduced setup setup:<n> beat tick dashboard), and takes any
# other page too:
#   /<path>        signed in as for the dashboard case, then on that page
#                  (/history, /reports, /food, /settings, ...); paths joined
#                  by ">" are opened in turn, 5 s apart, and the last one is
#                  measured: /analytics>/ is the dashboard with the analytics
#                  page kept behind it
#   public:/<path> signed out, on that public page (public:/home, ...)
# The test build moves the page there once it is up, with a page script (a
# test-build hook); the page itself is the release page.
#
# Last, what one painted update of half the window costs this machine before
# any painting (bench/host/fresh_bitmap.cpp): without GPU compositing every
# update reaches the window in a fresh shared bitmap of the changed area, and
# where first-touching memory is slow (a virtual machine), each frame of the
# sign-in page's picture fade costs that twice, once per process.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/host}
release=$build/src/app/korvinel-pos
test_build=$build/src/app/korvinel-pos-test
floor=$build/bench/host/korvinel-bench-floor
fresh_bitmap=$build/bench/host/korvinel-bench-fresh-bitmap
x_window=$build/tests/window/x_window
driver=$build/src/sql/korvinel-sql-driver
seconds=${IDLE_SECONDS:-60}
settle=${IDLE_SETTLE:-20}
runs=${IDLE_RUNS:-1}
cases=${IDLE_CASES:-bare signin reduced setup dashboard}
goal_percent=3
title="Korvinel Gaming - POS System"
session_key="korvinel-gaming:auth-session"

for program in "$release" "$test_build" "$floor" "$fresh_bitmap" "$x_window" "$driver"; do
  [ -x "$program" ] || {
    echo "missing $program: build the host first" >&2
    exit 1
  }
done

if [ -z "${KORVINEL_IDLE_ON_DISPLAY:-}" ]; then
  export KORVINEL_IDLE_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$0" "$@"
fi

ticks_per_second=$(getconf CLK_TCK)
# The X server xvfb-run started for us: our sibling.
x_server=$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "Xvfb" { print $1; exit }')
x_ticks() { if [ -n "$x_server" ]; then tree_ticks "$x_server" | awk '{ s += $2 } END { print s + 0 }'; else echo 0; fi; }

# Every process below (and including) a pid, one per line.
tree_pids() { # <pid>
  ps -e -o pid=,ppid= | awk -v top="$1" '
    { parent[$1] = $2; pids[NR] = $1 }
    END {
      inside[top] = 1; print top
      do {
        grew = 0
        for (i in pids) {
          p = pids[i]
          if (!(p in inside) && (parent[p] in inside)) { inside[p] = 1; print p; grew = 1 }
        }
      } while (grew)
    }'
}

# "<pid> <utime+stime ticks>" for each process of the tree.
tree_ticks() { # <pid>
  local pid stat
  for pid in $(tree_pids "$1"); do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    # Fields after "pid (comm) ": state is the 1st, utime the 12th, stime the 13th.
    # shellcheck disable=SC2086 # split into fields on purpose
    set -- ${stat##*) }
    echo "$pid $((${12} + ${13}))"
  done
}

# The ticks spent between two samples: processes that started in between
# count whole, processes that ended in between count up to the first sample.
ticks_between() { # <first sample file> <second sample file>
  awk 'NR == FNR { before[$1] = $2; next } { total += $2 - (($1 in before) ? before[$1] : 0) } END { print total + 0 }' "$1" "$2"
}

# "<pid> <minor page faults>" for each process of the tree.
tree_faults() { # <pid>
  local pid stat
  for pid in $(tree_pids "$1"); do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    # minflt is the 8th field after "pid (comm) ".
    # shellcheck disable=SC2086 # split into fields on purpose
    set -- ${stat##*) }
    echo "$pid $8"
  done
}

# The ticks and faults of each process between two samples, by name, for IDLE_DETAIL.
per_process() { # <first ticks> <second ticks> <first faults> <second faults>
  local pid ticks faults
  echo "  $case_name, per process over ${seconds} s:            ticks  page faults"
  join <(awk 'NR == FNR { before[$1] = $2; next } { print $1, $2 - (($1 in before) ? before[$1] : 0) }' "$1" "$2" | sort) \
    <(awk 'NR == FNR { before[$1] = $2; next } { print $1, $2 - (($1 in before) ? before[$1] : 0) }' "$3" "$4" | sort) |
    while read -r pid ticks faults; do
      printf '    %-24s %6d %12d\n' "$(cat "/proc/$pid/comm" 2>/dev/null || echo "$pid")" "$ticks" "$faults"
    done
}

# Waits the measured seconds; for IDLE_DETAIL, counts the painted updates of
# the web process meanwhile (each a memfd of its own) when perf can trace it.
wait_counting_updates() { # <program pid>
  local web
  web=$(ps -o pid=,comm= --ppid "$1" | awk '$2 == "WebKitWebProces" { print $1; exit }')
  if [ -z "${IDLE_DETAIL:-}" ] || [ -z "$web" ] || ! command -v perf >/dev/null ||
    ! perf stat -x, -e syscalls:sys_enter_memfd_create -p "$web" -o "$work/updates" true 2>/dev/null; then
    sleep "$seconds"
    return
  fi
  perf stat -x, -e syscalls:sys_enter_memfd_create -p "$web" -o "$work/updates" sleep "$seconds" 2>/dev/null ||
    sleep "$seconds"
  awk -F, -v s="$seconds" -v c="$case_name" '$3 ~ /memfd_create/ && $1 ~ /^[0-9]+$/ {
      printf "  %s, painted updates of the web process: %d in %d s (%.2f a second)\n", c, $1, s, $1 / s }' \
    "$work/updates" >&2
  updates=$(awk -F, '$3 ~ /memfd_create/ && $1 ~ /^[0-9]+$/ { print $1 }' "$work/updates")
  web_pid=$web
}

# For IDLE_DETAIL: the web process's CPU time per painted update between two
# tick samples (after wait_counting_updates counted them).
per_update() { # <first ticks> <second ticks>
  [ -n "${updates:-}" ] && [ "${updates:-0}" -gt 0 ] || return 0
  awk -v pid="$web_pid" -v n="$updates" -v hz="$ticks_per_second" -v c="$case_name" '
    NR == FNR { if ($1 == pid) before = $2; next }
    $1 == pid { printf "  %s, web process CPU per painted update: %.1f ms\n", c, 1000 * ($2 - before) / hz / n }' "$1" "$2"
}

# Summed VmRSS and Pss of the tree, in MiB: "<rss> <pss>".
tree_memory() { # <pid>
  local pid rss=0 pss=0 value
  for pid in $(tree_pids "$1"); do
    value=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) && rss=$((rss + ${value:-0}))
    value=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null) && pss=$((pss + ${value:-0}))
  done
  echo "$((rss / 1024)) $((pss / 1024))"
}

# shellcheck source=bench/idle/profile.sh
source "$root/bench/idle/profile.sh"

# The gtk-enable-animations setting, which WebKit reports to the page as
# prefers-reduced-motion.
reduce_motion() {
  mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
  printf '[Settings]\ngtk-enable-animations=0\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
}

# A page script that moves the page to <path> (as a link in the page does)
# once <selector> shows: the page is up and, for a signed-in page, restored.
# Paths joined by ">" are opened one after another, 5 s apart.
go_to_page() { # <path>[><path>...] <selector>
  cat >"$work/go.js" <<EOF
(function () {
  if (window.top !== window) return;
  var wait = setInterval(function () {
    if (!document.querySelector('$2')) return;
    clearInterval(wait);
    "$1".split(">").forEach(function (path, i) {
      setTimeout(function () {
        history.pushState({}, "", path);
        dispatchEvent(new PopStateEvent("popstate"));
      }, i * 5000);
    });
  }, 200);
})();
EOF
}

# A page script that walks the setup wizard to step <n> (2 to 10) as the
# owner does, then leaves the page alone: values typed into the fields
# (through the field's own value setter and an input event, as typing does),
# Continue pressed, the city picked from its searchable list.
walk_wizard_to() { # <n>
  cat >"$work/go.js" <<EOF
(function () {
  if (window.top !== window) return;
  var target = $1;
  var sleep = function (ms) { return new Promise(function (done) { setTimeout(done, ms); }); };
  async function find(what) {
    for (var i = 0; i < 300; i++) {
      var found = what();
      if (found) return found;
      await sleep(100);
    }
    throw new Error("the setup wizard did not come to where the bench walks it");
  }
  var byId = function (id) { return function () { return document.querySelector('[data-testid="' + id + '"]'); }; };
  function type(field, value) {
    var proto = field instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
    Object.getOwnPropertyDescriptor(proto, "value").set.call(field, value);
    field.dispatchEvent(new Event("input", { bubbles: true }));
  }
  async function fill(id, value) { type(await find(byId(id)), value); }
  async function step(n) {
    await find(function () {
      var counter = byId("text-step-counter")();
      return counter && counter.textContent.indexOf("Step " + String(n).padStart(2, "0")) === 0;
    });
  }
  async function next(n) {
    (await find(byId("button-setup-continue"))).click();
    await step(n + 1);
  }
  async function choose(id, option) {
    (await find(byId(id))).click();
    var list = await find(function () { return document.querySelector("[data-slot='popover-content']"); });
    type(await find(function () { return list.querySelector("input"); }), option);
    var item = await find(function () {
      return [].find.call(list.querySelectorAll("[cmdk-item]"), function (el) { return el.textContent.trim() === option; });
    });
    item.click();
    await find(function () { return !document.querySelector("[data-slot='popover-content']"); });
  }
  async function walk() {
    await step(1);
    var moves = [
      function () { return fill("input-admin-name", "Raj"); },
      function () { return fill("input-admin-email", "raj.cafe@gmail.com"); },
      async function () {
        await fill("input-cafe-name", "Pixel Harbour");
        await fill("input-address", "Shop 4, Lakeview Arcade, Station Road, Kalyan West");
        await choose("select-city", "Kalyan");
        await fill("input-phone", "9876543210");
        await fill("input-whatsapp", "9876543210");
      },
    ];
    for (var n = 1; n < target; n++) {
      if (moves[n - 1]) await moves[n - 1]();
      await next(n);
    }
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", walk);
  else walk();
})();
EOF
}

# The probe page of the beat case: one dot with the bulbs' size, colour and
# glow, a little brighter every 0.13 s (as some bulb of the plate is on
# every beat), beside a text field holding the focus.
beat_page() {
  cat >"$work/beat.html" <<EOF
<!doctype html><title>$title</title>
<style>
  body { margin: 0; background: #0a0a0f; }
  .plate { margin: 120px; padding: 20px; width: 420px; background: #131120; border-radius: 12px; }
  .dot { width: 8px; height: 8px; border-radius: 50%; background: currentColor; box-shadow: 0 0 8px currentColor; }
  input { display: block; margin-top: 20px; height: 44px; width: 300px; }
</style>
<div class="plate"><div class="dot" id="dot"></div><input id="field" autofocus></div>
<script>
  var dot = document.getElementById("dot");
  var beat = 0;
  document.getElementById("field").focus();
  setInterval(function () {
    beat = (beat + 1) % 20;
    dot.style.color = "rgb(253 230 138 / " + (0.25 + beat * 0.0375) + ")";
  }, 130);
</script>
EOF
}

# One line of text a second in two countdown-like texts, as the dashboard's
# tick changes its countdowns, on an otherwise still page.
tick_page() {
  cat >"$work/tick.html" <<EOF
<!doctype html><title>$title</title>
<style>
  body { margin: 40px; font: 14px sans-serif; }
  .countdown { font-family: monospace; color: #9d4edd; margin-bottom: 200px; }
</style>
<div class="countdown" id="first">07:29:59</div><div class="countdown" id="second">07:29:59</div>
<script>
  var left = 8 * 3600;
  var texts = [document.getElementById("first").firstChild, document.getElementById("second").firstChild];
  var pad = function (n) { return String(n).padStart(2, "0"); };
  setInterval(function () {
    left -= 1;
    var text = pad(Math.floor(left / 3600)) + ":" + pad(Math.floor(left / 60) % 60) + ":" + pad(left % 60);
    texts.forEach(function (node) { node.nodeValue = text; });
  }, 1000);
</script>
EOF
}

# Starts a program, lets it settle, measures. Prints "<cpu %> <x cpu %> <rss> <pss>".
measure() { # <find title or ""> <program...>
  local find=$1 pid window="" x_before x_after
  shift
  "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  if [ -n "$find" ]; then
    read -r window _ < <("$x_window" find "$find" 30) || true
    [ -n "$window" ] || {
      echo "the window \"$find\" did not appear" >&2
      kill "$pid"
      return 1
    }
  fi
  sleep "$settle"
  read -r rss pss < <(tree_memory "$pid")
  [ -n "${IDLE_SHOTS:-}" ] && mkdir -p "$IDLE_SHOTS" && import -window root "$IDLE_SHOTS/$(echo "$case_name" | tr '/:>' '___').png"
  tree_faults "$pid" >"$work/f0"
  tree_ticks "$pid" >"$work/t0"
  x_before=$(x_ticks)
  wait_counting_updates "$pid"
  tree_ticks "$pid" >"$work/t1"
  tree_faults "$pid" >"$work/f1"
  [ -n "${IDLE_DETAIL:-}" ] && per_process "$work/t0" "$work/t1" "$work/f0" "$work/f1" >&2 &&
    per_update "$work/t0" "$work/t1" >&2
  x_after=$(x_ticks)
  if [ -n "$window" ]; then "$x_window" close "$window"; else kill "$pid"; fi
  wait "$pid" 2>/dev/null || true
  awk -v t="$(ticks_between "$work/t0" "$work/t1")" -v x="$((x_after - x_before))" -v hz="$ticks_per_second" \
    -v s="$seconds" -v rss="$rss" -v pss="$pss" \
    'BEGIN { printf "%.2f %.2f %d %d\n", 100 * t / hz / s, 100 * x / hz / s, rss, pss }'
}

run_case() { # <case>
  case_name=$1
  fresh_profile
  case "$case_name" in
  bare)
    # Painted the way the program paints on this machine.
    if compgen -G "/dev/dri/renderD*" >/dev/null; then
      measure "" "$floor"
    else
      KORVINEL_GPU=off measure "" "$floor"
    fi
    ;;
  signin)
    seed_setup_done
    measure "$title" "$release"
    ;;
  reduced)
    seed_setup_done
    reduce_motion
    measure "$title" "$release"
    ;;
  setup)
    measure "$title" "$release"
    ;;
  setup:*)
    walk_wizard_to "${case_name#setup:}"
    KORVINEL_TEST_PAGE_SCRIPT=$work/go.js measure "$title" "$test_build"
    ;;
  beat)
    beat_page
    KORVINEL_TEST_PROBE_PAGE=$work/beat.html measure "$title" "$test_build"
    ;;
  tick)
    tick_page
    KORVINEL_TEST_PROBE_PAGE=$work/tick.html measure "$title" "$test_build"
    ;;
  dashboard)
    seed_setup_done
    seed_running_bookings
    seed_session
    measure "$title" "$release"
    ;;
  /*)
    seed_setup_done
    seed_running_bookings
    seed_session
    go_to_page "$case_name" '[data-testid="text-user-info"]'
    KORVINEL_TEST_PAGE_SCRIPT=$work/go.js measure "$title" "$test_build"
    ;;
  public:/*)
    seed_setup_done
    go_to_page "${case_name#public:}" '[data-testid="button-login"]'
    KORVINEL_TEST_PAGE_SCRIPT=$work/go.js measure "$title" "$test_build"
    ;;
  esac
  rm -rf "$work"
}

label() {
  case $1 in
  bare) echo "bare WebKitGTK window" ;;
  signin) echo "sign-in page at rest" ;;
  reduced) echo "sign-in page, reduced motion" ;;
  setup) echo "setup wizard at rest" ;;
  setup:*) echo "setup wizard, step ${1#setup:}" ;;
  beat) echo "a dot on a 0.13 s beat (floor)" ;;
  tick) echo "two texts a second (floor)" ;;
  dashboard) echo "dashboard, 50 running" ;;
  *) echo "$1" ;;
  esac
}

median_worst() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f %.2f\n", v[int((NR + 1) / 2)], v[NR] }'; }

for case_name in $cases; do
  case "$case_name" in
  bare | signin | reduced | setup | setup:[2-9] | setup:10 | beat | tick | dashboard | /* | public:/*) ;;
  *)
    echo "unknown case $case_name (bare, signin, reduced, setup, setup:<2-10>, beat, tick, dashboard, /<path> or public:/<path>)" >&2
    exit 2
    ;;
  esac
done

echo "idle CPU over ${seconds} s after ${settle} s to settle, ${runs} run(s) per case, % of one core"
# Other work on the machine inflates every figure (shared caches, slower page faults).
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A cpu xcpu mem
for case_name in $cases; do
  results=$(mktemp /tmp/korvinel-idle-results.XXXXXX)
  for _ in $(seq 1 "$runs"); do
    run_case "$case_name" >>"$results"
  done
  read -r med worst < <(awk '{ print $1 }' "$results" | median_worst)
  read -r xmed _ < <(awk '{ print $2 }' "$results" | median_worst)
  read -r rss pss < <(tail -n 1 "$results" | awk '{ print $3, $4 }')
  cpu[$case_name]="$med $worst"
  xcpu[$case_name]=$xmed
  mem[$case_name]="$rss $pss"
  rm -f "$results"
done

printf '%-30s %9s %9s %9s %9s %9s %s\n' "case" "median" "worst" "X server" "RSS MiB" "PSS MiB" "vs bare window"
bare_rss=$(echo "${mem[bare]:-0 0}" | awk '{ print $1 }')
for case_name in $cases; do
  read -r med worst <<<"${cpu[$case_name]}"
  read -r rss pss <<<"${mem[$case_name]}"
  note=""
  if [ "$case_name" != bare ] && [ "${bare_rss:-0}" -gt 0 ]; then
    note=$(awk -v r="$rss" -v b="$bare_rss" 'BEGIN { printf "RSS %.2f x", r / b }')
  fi
  if [ "$case_name" = signin ] || [ "${case_name%%:*}" = setup ] || [ "$case_name" = dashboard ]; then
    note+=$(awk -v m="$med" -v g="$goal_percent" 'BEGIN { printf ", goal <= %d %%: %s", g, (m <= g ? "met" : "NOT met") }')
  fi
  printf '%-30s %8s%% %8s%% %8s%% %9s %9s %s\n' "$(label "$case_name")" "$med" "$worst" "${xcpu[$case_name]}" \
    "$rss" "$pss" "$note"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
"$fresh_bitmap" 700 900
