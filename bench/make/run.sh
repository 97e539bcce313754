#!/usr/bin/env bash
# How long `make run` takes until the program's window is up: a first run
# that builds the page and packs every asset (what each `make run` cost while
# both always ran: FORCE=1 and no packed blobs kept), then a second one with
# nothing changed since (page build and packing skipped). Each start has a
# fresh profile on a virtual display, and the program is closed once its
# window is there. Build once first (make host). Prints figures; it is not a
# test.
#
#   bench/make/run.sh            RUNS=<n> times each (default 1; more prints
#                                the median and the slowest)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/host}
title="Korvinel Gaming - POS System"

[ -x "$build/tests/window/x_window" ] || {
  echo "missing $build/tests/window/x_window: build the host first (make host)" >&2
  exit 1
}
if [ -z "${KORVINEL_MAKE_BENCH_ON_DISPLAY:-}" ]; then
  export KORVINEL_MAKE_BENCH_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Its own copy: the build under measure may relink the original.
x_window=$work/x_window
cp "$build/tests/window/x_window" "$x_window"
runs=${RUNS:-1}

# Starts `make run` with the given variables, waits for the window, closes
# it, and prints the seconds from the start to the window.
time_to_window() { # [NAME=value...]
  local profile start end window pid
  profile=$(mktemp -d "$work/profile-XXXXXX")
  start=$(date +%s.%N)
  XDG_DATA_HOME=$profile XDG_CACHE_HOME=$profile/cache setsid env "$@" make run BUILD_DIR="$build" \
    >"$work/make.log" 2>&1 &
  pid=$!
  window=$("$x_window" find "$title" 600 | cut -d' ' -f1) || true
  end=$(date +%s.%N)
  if [ -z "$window" ]; then
    echo "the window did not appear; make run said:" >&2
    tail -n 20 "$work/make.log" >&2
    kill -- "-$pid" 2>/dev/null || true
    return 1
  fi
  "$x_window" close "$window"
  wait "$pid" || true
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f\n", b - a }'
}

# "<median> s" or, for several runs, "<median> s (slowest <max> s)".
summary() { # <seconds...>
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    if (NR > 1) printf "%.1f s (median of %d, slowest %.1f s)", m, NR, v[NR]; else printf "%.1f s", m }'
}

first=()
second=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$build/src/config/embedded/blobs"
  first+=("$(time_to_window FORCE=1)")
  second+=("$(time_to_window)")
done
echo "make run, time to window: first $(summary "${first[@]}") (page built, every asset packed)," \
  "second $(summary "${second[@]}") (nothing changed: page build and packing skipped)"
