#!/usr/bin/env bash
# The window test: starts the program the way a user does, in a fresh profile,
# on a virtual display, and checks what it prints, the window it opens, that
# the page reaches the host, and the exit codes.
#
#   window_test.sh <case> <korvinel-pos> <korvinel-pos-test> <x_window> <korvinel-sql-driver>
#
# Cases: normal-start, page-reaches-host, config-failure, database-failure,
# no-display. Every case except no-display runs under xvfb-run. The release
# program runs the cases a user would see; the cases that need a test hook
# run the test build (korvinel-pos-test).
set -uo pipefail

case_name=$1
release_program=$2
test_program=$3
x_window=$4
sql_driver=$5
program=$release_program
title="Korvinel Gaming - POS System"
banner="=== Korvinel Gaming POS Starting ==="

work=$(mktemp -d /tmp/korvinel-window-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
  XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset KORVINEL_LOG KORVINEL_LOG_STYLE KORVINEL_TEST_FAIL_CONTEXT DBUS_SESSION_BUS_ADDRESS
data_dir=$XDG_DATA_HOME/com.korvinel.gaming.pos

failures=0
check() { # <description> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

# Runs the program in the background; sets $pid.
start() {
  "$program" >"$work/out" 2>"$work/err" &
  pid=$!
}

# Waits up to $1 seconds for the program to end; sets $status (999: still running).
wait_exit() {
  local waited=0
  status=999
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt $(($1 * 10)) ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    status=$?
  fi
}

# The test body on the display (re-entered under xvfb-run).
on_display() {
  case "$case_name" in
  normal-start)
    # The release program has no test hooks: this changes nothing.
    export KORVINEL_TEST_FAIL_CONTEXT=1
    start
    read -r window width height x y min_w min_h < <("$x_window" find "$title" 30)
    check "the window \"$title\" appears" test -n "${window:-}"
    check "its inner size is 1400 x 900 (got ${width:-?} x ${height:-?})" test "${width:-}x${height:-}" = "1400x900"
    check "it is centred on the 1600 x 1000 screen (at ${x:-?},${y:-?})" test "${x:-}x${y:-}" = "100x50"
    check "it cannot be made smaller than 1024 x 768 (min ${min_w:-?} x ${min_h:-?})" \
      test "${min_w:-}x${min_h:-}" = "1024x768"
    check "the database exists before the window is shown" test -f "$data_dir/korvinel_pos.db"
    sleep 3 # let the page start and talk to the host
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    check "standard output is exactly the banner" test "$(cat "$work/out")" = "$banner"
    check "standard output ends with a line break" test "$(tail -c1 "$work/out" | od -An -c | tr -d ' ')" = '\n'
    check "standard error is empty" test ! -s "$work/err"
    ;;
  page-reaches-host)
    export KORVINEL_LOG="info,app_lib=debug"
    start
    read -r window _ < <("$x_window" find "$title" 30)
    local waited=0
    while ! grep -q "admitted command plugin:" "$work/err" && [ $waited -lt 300 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    check "the info record follows the banner" grep -q "info app_lib\] Starting Korvinel Gaming POS\.\.\." "$work/err"
    check "the page's script reached the host through the bridge" grep -q "admitted command plugin:" "$work/err"
    check "nothing was refused" bash -c "! grep -q 'refused' '$work/err'"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    ;;
  config-failure)
    export KORVINEL_TEST_FAIL_CONTEXT=1
    program=$test_program
    start
    wait_exit 20
    check "a failed configuration ends the process with 101 (got $status)" test "$status" -eq 101
    check "standard error says the configuration failed" grep -q "creating the generated configuration failed" \
      "$work/err"
    check "no database was made" test ! -e "$data_dir/korvinel_pos.db"
    ;;
  database-failure)
    mkdir -p "$data_dir"
    head -c 4096 /dev/urandom >"$data_dir/korvinel_pos.db"
    start
    wait_exit 20
    check "a database that cannot open ends the process with 101 (got $status)" test "$status" -eq 101
    check "standard error names the SQL bridge" grep -qi "sql bridge" "$work/err"
    ;;
  *)
    echo "unknown case $case_name"
    failures=1
    ;;
  esac
  [ "$failures" -eq 0 ]
}

if [ "$case_name" = "no-display" ]; then
  unset DISPLAY WAYLAND_DISPLAY
  start
  wait_exit 20
  check "no display ends the process with 101 (got $status)" test "$status" -eq 101
  check "standard error says the set-up failed" grep -q "^Failed to setup app: " "$work/err"
  exit $((failures > 0))
fi

if [ -z "${KORVINEL_ON_DISPLAY:-}" ]; then
  export KORVINEL_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi
on_display
