#!/usr/bin/env bash
# The window test: starts the program the way a user does, in a fresh profile,
# on a virtual display, and checks what it prints, the window it opens, that
# the page reaches the host, and the exit codes.
#
#   window_test.sh <case> <korvinel-pos> <korvinel-pos-test> <x_window> <korvinel-sql-driver>
#
# Cases: normal-start, page-reaches-host, config-failure, database-failure,
# no-display, print-and-save, downloads-back-to-back, download-failure,
# download-outcome, expenses-export-outcome, pictures-and-print-views,
# dashboard-overlays, first-day, layout-jumps, setup-cafe-step,
# close-keeps-pending-write, close-keeps-profile-edit, close-step-limits,
# navigation, big-select, paint-mode, keys-then-click. Every case except no-display runs under xvfb-run. The release
# program runs the cases a user would see; the cases that need a test hook
# (a failing configuration, a probe page from probes/, a script from
# scripts/ driving the real page, print requests recorded instead of the
# print dialog) run the test build.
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
unset KORVINEL_LOG KORVINEL_LOG_STYLE KORVINEL_TEST_FAIL_CONTEXT KORVINEL_TEST_PRINT_RECORD KORVINEL_TEST_PROBE_PAGE \
  KORVINEL_TEST_PROBE_REPORT KORVINEL_TEST_PAGE_SCRIPT DBUS_SESSION_BUS_ADDRESS
data_dir=$XDG_DATA_HOME/com.korvinel.gaming.pos
probes=$(cd "$(dirname "$0")" && pwd)/probes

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

# Runs the test build on a probe page; sets $pid.
start_probe() { # <probe file name>
  export KORVINEL_TEST_PROBE_PAGE=$probes/$1
  program=$test_program
  start
}

# Retries a command every 0.1 s for up to $1 seconds.
wait_for() { # <seconds> <command...>
  local limit=$(($1 * 10)) tries=0
  shift
  until "$@"; do
    [ "$tries" -ge "$limit" ] && return 1
    sleep 0.1
    tries=$((tries + 1))
  done
}

# Waits until the probe page has set itself up: it then sends one select,
# which the debug log shows (KORVINEL_LOG=app_lib=debug).
wait_probe_ready() {
  wait_for 30 grep -q "admitted command plugin:sql|select" "$work/err"
}

# True when <file> has exactly <n> lines matching <pattern>; read anew at each
# call, so it can be waited for.
lines_matching() { # <n> <pattern> <file>
  test "$(grep -c -- "$2" "$3")" -eq "$1"
}

# Prints the rows of a query on the database, as the page would get them.
sql_rows() { # <query> <values as a JSON list>
  printf '{"id":1,"cmd":"plugin:sql|select","args":{"db":"sqlite:korvinel_pos.db","query":"%s","values":%s}}\n' \
    "$1" "$2" | "$sql_driver" --data-dir "$data_dir" --preload
}

# Runs one write on the database, as the page would send it.
sql_execute() { # <query> <values as a JSON list>
  printf '{"id":1,"cmd":"plugin:sql|execute","args":{"db":"sqlite:korvinel_pos.db","query":"%s","values":%s}}\n' \
    "$1" "$2" | "$sql_driver" --data-dir "$data_dir" --preload
}

# Clicks into the window, as the user does.
click_window() { # <window id>
  xdotool mousemove --window "$1" 300 300 click 1
}

# Prints the first PDF in <folder> that is not listed in <seen> and reads
# whole; false when there is none.
new_pdf() { # <folder> <seen>
  local pdf
  for pdf in "$1"/*.pdf; do
    [ -f "$pdf" ] && ! grep -qsxF -- "$pdf" "$2" && pdfinfo "$pdf" >/dev/null 2>&1 && echo "$pdf" && return 0
  done
  return 1
}

# Does what a test script on the page asks of the user, until it reports
# "done" or "failed: ..." in <report>: "do: click <x> <y>" clicks the window
# there, "do: type <text>" types the text, "do: key <key>" presses the key
# (an X key name), "do: choose-file" picks $file_to_choose in the file
# chooser the page opened, "do: cancel-print" cancels the print dialog the
# page opened with Escape, noting "opened" and then "closed" in
# $work/print-dialog, and "do: print-to-file <name> [<window title>]" prints
# in it to a file (the file backend's "Print to File", its only printer) as
# the dialog offers it, noting "opened <name>" and "closed <name>" there, and
# then "printed <name> <file name>" for the PDF that appeared in the download
# folder ($downloads); with a title, the window of that title (a print view)
# is first taken as it stands behind the dialog, into $work/<name>-view.png,
# and how far down it the dialog begins into $work/<name>-view-top.
# "do: resize <width> <height>" gives the window that inner size, and "do:
# screenshot <name>" takes the window as it stands into $work/<name>.png,
# then presses Shift, which tells the page it is taken. Fails when the
# script does not end within <seconds>.
drive_page() { # <window id> <report> <seconds>
  local done=0 limit=$(($3 * 20)) tries=0 request requests
  until grep -qsE '^(done|failed: )' "$2"; do
    [ "$tries" -ge "$limit" ] && return 1
    mapfile -t requests < <(sed -n 's/^do: //p' "$2" 2>/dev/null)
    while [ "$done" -lt "${#requests[@]}" ]; do
      request=${requests[$done]}
      case $request in
      "click "*)
        read -r _ x y <<<"$request"
        xdotool mousemove --window "$1" "$x" "$y" click 1
        ;;
      "type "*) xdotool type --delay 5 -- "${request#type }" ;;
      "key "*) xdotool key -- "${request#key }" ;;
      "resize "*)
        read -r _ x y <<<"$request"
        xdotool windowsize --sync "$1" "$x" "$y"
        ;;
      "screenshot "*)
        import -window "$1" "$work/${request#screenshot }.png"
        xdotool key shift
        ;;
      cancel-print)
        local dialog
        read -r dialog _ < <("$x_window" find "Print" 20)
        if [ -n "${dialog:-}" ]; then
          echo opened >>"$work/print-dialog"
          xdotool windowfocus --sync "$dialog" key --clearmodifiers Escape
          wait_for 10 bash -c "! '$x_window' find Print 0 >/dev/null 2>&1" && echo closed >>"$work/print-dialog"
        fi
        ;;
      "print-to-file "*)
        # Down picks the printer, Return prints; keys that go astray while
        # the dialog sets itself up are pressed again.
        local dialog dialog_y view view_y presses=0 name=${request#print-to-file } view_title printed
        view_title=${name#* } name=${name%% *}
        [ "$view_title" = "$name" ] && view_title=
        read -r dialog _ _ _ dialog_y _ < <("$x_window" find "Print" 20)
        if [ -n "${dialog:-}" ]; then
          echo "opened $name" >>"$work/print-dialog"
          if [ -n "$view_title" ]; then
            read -r view _ _ _ view_y _ < <("$x_window" find "$view_title" 5)
            if [ -n "${view:-}" ]; then
              sleep 0.5
              import -window "$view" "$work/$name-view.png"
              echo $((dialog_y - view_y)) >"$work/$name-view-top"
            fi
          fi
          until [ "$presses" -ge 5 ] || ! "$x_window" find Print 0 >/dev/null 2>&1; do
            sleep 0.5
            xdotool windowfocus --sync "$dialog" key --clearmodifiers Down
            sleep 0.3
            xdotool windowfocus --sync "$dialog" key --clearmodifiers Return
            wait_for 3 bash -c "! '$x_window' find Print 0 >/dev/null 2>&1"
            presses=$((presses + 1))
          done
          "$x_window" find Print 0 >/dev/null 2>&1 || echo "closed $name" >>"$work/print-dialog"
          # Written once the dialog has gone; whole once it reads as a PDF.
          if wait_for 20 new_pdf "$downloads" "$work/pdfs-seen"; then
            printed=$(new_pdf "$downloads" "$work/pdfs-seen")
            echo "printed $name ${printed##*/}" >>"$work/print-dialog"
            echo "$printed" >>"$work/pdfs-seen"
          fi
        fi
        ;;
      choose-file)
        # The desktop's file chooser: Ctrl+L opens its location field, where
        # $file_to_choose's path is typed and Return picks it. Keys that go
        # astray while it sets itself up are typed again (Ctrl+L once only:
        # a second press would close the field again).
        local chooser tries=0
        read -r chooser _ < <("$x_window" find "Select File" 20)
        if [ -n "${chooser:-}" ]; then
          sleep 1
          xdotool mousemove --window "$chooser" 40 40
          xdotool windowfocus --sync "$chooser" key --clearmodifiers ctrl+l
          until [ "$tries" -ge 5 ] || ! "$x_window" find "Select File" 0 >/dev/null 2>&1; do
            sleep 0.5
            xdotool windowfocus --sync "$chooser" key --clearmodifiers ctrl+a
            xdotool type --delay 15 -- "$file_to_choose"
            sleep 0.3
            xdotool key Return
            wait_for 2 bash -c "! '$x_window' find 'Select File' 0 >/dev/null 2>&1"
            tries=$((tries + 1))
          done
        fi
        ;;
      esac
      done=$((done + 1))
    done
    sleep 0.05
    tries=$((tries + 1))
  done
}

# The test body on the display (re-entered under xvfb-run).
# Gives the program the window test script <name> (in scripts/), after the
# kit all of them use, as one file.
page_script() { # <name>
  local scripts
  scripts=$(dirname "$probes")/scripts
  cat "$scripts/page_kit.js" "$scripts/$1" >"$work/page_script.js"
  export KORVINEL_TEST_PAGE_SCRIPT=$work/page_script.js
}

# Runs the test build with the window test script <name> on the real page
# and does what it asks of the user until it reports "done" or "failed:
# ..." (at most <seconds>); sets $window.
walk_page_script() { # <name> <seconds>
  page_script "$1"
  export KORVINEL_TEST_PROBE_REPORT=$work/report
  program=$test_program
  start
  read -r window _ < <("$x_window" find "$title" 30)
  check "the window appears" test -n "${window:-}"
  check "the walk ends" drive_page "${window:-0}" "$work/report" "$2"
  check "the walk went to its end ($(grep '^failed: ' "$work/report" 2>/dev/null))" grep -qx 'done' "$work/report"
}

# Sets TZ so that the local clock stands at midday (give or take the minutes
# past the hour): a case that reads "today" more than once cannot see the
# date change between its reads.
clock_at_midday() {
  local shift_hours=$((12 - $(date -u +%-H)))
  if [ "$shift_hours" -ge 0 ]; then export TZ="Etc/GMT-$shift_hours"; else export TZ="Etc/GMT+$((-shift_hours))"; fi
}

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
  print-and-save)
    # The user's download folder, from the XDG user folders, holds a file of
    # the name the page suggests already.
    downloads="$HOME/Saved files"
    mkdir -p "$XDG_CONFIG_HOME" "$downloads"
    printf 'XDG_DOWNLOAD_DIR="$HOME/Saved files"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
    printf 'kept' >"$downloads/report.csv"
    export KORVINEL_TEST_PRINT_RECORD=$work/prints KORVINEL_LOG="app_lib=debug"
    start_probe print_and_save.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe page is ready" wait_probe_ready
    expected_csv=$'"Date","Category","Description","Amount"\n"Jan 05, 2025","Supplies","He said ""hi""",100.00'
    # Each click is the next export: CSV, CSV, picture, print window, print frame.
    click_window "$window"
    check "the first CSV is saved as report (1).csv" wait_for 20 test -s "$downloads/report (1).csv"
    click_window "$window"
    check "the second CSV is saved as report (2).csv" wait_for 20 test -s "$downloads/report (2).csv"
    click_window "$window"
    check "the picture is saved under its own name" wait_for 20 test -s "$downloads/chart-2025-01-05.png"
    check "the file already there is untouched" test "$(cat "$downloads/report.csv")" = "kept"
    check "both CSV files hold the page's text" \
      test "$(cat "$downloads/report (1).csv")|$(cat "$downloads/report (2).csv")" = "$expected_csv|$expected_csv"
    check "the picture is a PNG" bash -c "head -c 8 '$downloads/chart-2025-01-05.png' | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a'"
    check "nothing else is in the download folder" test "$(ls -A "$downloads" | wc -l)" -eq 4
    click_window "$window"
    read -r print_view _ < <("$x_window" find "Probe Print" 30)
    check "the print window opens, titled after its document" test -n "${print_view:-}"
    # The print view's title reaches the host a moment after the page sets it,
    # so under load print() can come first: the title is checked on the
    # window above, the request here by its kind.
    check "the print window asked for the print dialog" wait_for 20 grep -q $'^print-view\t' "$work/prints"
    check "the print window closes when the page closes it" \
      wait_for 20 bash -c "! '$x_window' find 'Probe Print' 0 2>/dev/null"
    click_window "$window"
    check "the print frame asked for the print dialog" wait_for 20 grep -qx $'window\tProbe' "$work/prints"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    check "nothing failed on the way" bash -c "! grep -qE ' error app_lib\]|WARNING|CRITICAL' '$work/err'"
    ;;
  downloads-back-to-back)
    # Four downloads started in one go, two of them under the same name.
    downloads="$HOME/Downloads"
    export KORVINEL_LOG="app_lib=debug"
    start_probe downloads_back_to_back.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe page is ready" wait_probe_ready
    click_window "$window"
    check "four downloads are saved" wait_for 20 lines_matching 4 'saved the download' "$work/err"
    check "the other CSV holds its own text" test "$(cat "$downloads/transactions.csv" 2>/dev/null)" = $'"Amount"\n2.00'
    # Which of the two same-named files comes first is WebKit's to choose.
    both="$(cat "$downloads/expenses.csv" 2>/dev/null)|$(cat "$downloads/expenses (1).csv" 2>/dev/null)"
    check "the CSV saved twice is in two files, each with its own text" \
      test "$both" = $'"Amount"\n1.00|"Amount"\n3.00' -o "$both" = $'"Amount"\n3.00|"Amount"\n1.00'
    check "the picture is a PNG" bash -c "head -c 8 '$downloads/chart.png' | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a'"
    check "nothing else is in the download folder ($(ls -A "$downloads" 2>/dev/null | tr '\n' '|'))" \
      test "$(ls -A "$downloads" | wc -l)" -eq 4
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    check "nothing failed on the way" bash -c "! grep -qE ' error app_lib\]|WARNING|CRITICAL' '$work/err'"
    ;;
  download-failure)
    # The download folder cannot be made (a file is in its place): every
    # download fails aloud and leaves nothing; once it can, the next ones save.
    downloads="$HOME/Downloads"
    printf 'in the way' >"$downloads"
    export KORVINEL_LOG="app_lib=debug"
    start_probe downloads_back_to_back.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe page is ready" wait_probe_ready
    click_window "$window"
    check "each download says why it was not saved" \
      wait_for 20 lines_matching 4 'error app_lib\] cannot save the download' "$work/err"
    check "nothing was saved" bash -c "! grep -q 'saved the download' '$work/err'"
    check "the file in the folder's place is untouched" test "$(cat "$downloads")" = "in the way"
    rm "$downloads"
    click_window "$window"
    check "the next downloads are saved" wait_for 20 lines_matching 4 'saved the download' "$work/err"
    check "each failure was told once" test "$(grep -c ' error app_lib\]' "$work/err")" -eq 4
    check "only they are in the download folder ($(ls -A "$downloads" 2>/dev/null | tr '\n' '|'))" \
      test "$(ls -A "$downloads" | wc -l)" -eq 4
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    ;;
  download-outcome)
    # The page shows its message only once the host has said how the
    # download ended: failed while the folder cannot be made, saved (with
    # the file there) once it can.
    downloads="$HOME/Downloads"
    printf 'in the way' >"$downloads"
    export KORVINEL_LOG="app_lib=debug" KORVINEL_TEST_PROBE_REPORT=$work/report
    start_probe download_outcome.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe page is ready" wait_probe_ready
    click_window "$window"
    check "the page shows the failure" wait_for 20 grep -q '^Export failed: ' "$work/report"
    check "and no success" bash -c "! grep -q 'Export successful' '$work/report'"
    check "the page is told no folder or file name" bash -c "! grep -qF '$HOME' '$work/report'"
    rm "$downloads"
    click_window "$window"
    check "the page shows the success" wait_for 20 grep -qx 'Export successful' "$work/report"
    check "by then the file is saved whole" test "$(cat "$downloads/expenses.csv" 2>/dev/null)" = $'"Amount"\n1.00'
    check "each export was told once ($(tr '\n' '|' <"$work/report"))" test "$(wc -l <"$work/report")" -eq 2
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    ;;
  expenses-export-outcome)
    # The real expense ledger, signed in and driven by a test script: its
    # "Excel" export says "Export failed" while the download folder cannot be
    # made, and "Export successful" only with the file saved.
    # The administrator's password is "Window#Test2026" (bcrypt, cost 10).
    sql_execute "UPDATE users SET password_hash = \$1, onboarding_completed = 1 WHERE username = 'admin'" \
      '["$2b$10$c7diVwRWdf4v73xqscYaPOZJ1JGHuvAFKJN9pGjl5MsMU6mq3KBO2"]' >"$work/seeded"
    sql_execute "INSERT INTO expenses (id, category, description, amount, date, created_at) VALUES (\$1, \$2, \$3, \$4, \$5, \$5)" \
      '["e-1", "Rent", "December rent", "100", "2025-01-05T06:30:00.000Z"]' >>"$work/seeded"
    check "the administrator and an expense are seeded" \
      test "$(grep -c '"ok":true' "$work/seeded")" -eq 2
    downloads="$HOME/Downloads"
    printf 'in the way' >"$downloads"
    page_script export_expenses.js
    export KORVINEL_TEST_PROBE_REPORT=$work/report
    program=$test_program
    start
    read -r window _ < <("$x_window" find "$title" 30)
    check "the ledger is open" wait_for 60 grep -qsx 'ready' "$work/report"
    click_window "$window"
    check "the ledger says the export failed" \
      wait_for 20 grep -qx 'toast: Export failed / Failed to export CSV file. Please try again.' "$work/report"
    check "and not that it succeeded" bash -c "! grep -q 'Export successful' '$work/report'"
    rm "$downloads"
    click_window "$window"
    check "the ledger says the export succeeded" \
      wait_for 20 grep -qx 'toast: Export successful / CSV file has been downloaded.' "$work/report"
    saved=$(ls "$downloads"/expenses_*.csv 2>/dev/null | head -1)
    check "by then the file is saved whole" \
      test "$(tail -n 1 "${saved:-/nonexistent}" 2>/dev/null)" = '"Jan 05, 2025","Rent","December rent",100.00'
    check "each export was told once ($(grep -c '^toast: Export' "$work/report") toasts)" \
      test "$(grep -c '^toast: Export' "$work/report")" -eq 2
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    ;;
  pictures-and-print-views)
    # The real analytics page saves each chart card as a picture, and the
    # expense ledger and the inventory print their reports through the
    # system's print dialog, driven by a test script with the real mouse. The café's clock stands at midday, so that
    # the day's charts hold the sessions of the hours before now; the saved
    # files are named after the UTC date all the same.
    clock_at_midday
    # The administrator (password "Window#Test2026"), two kinds of seats,
    # three sessions of today in the history and two running now, two
    # expenses and three stocked items.
    sql_execute "UPDATE users SET password_hash = \$1, onboarding_completed = 1 WHERE username = 'admin'" \
      '["$2b$10$c7diVwRWdf4v73xqscYaPOZJ1JGHuvAFKJN9pGjl5MsMU6mq3KBO2"]' >"$work/seeded"
    sql_execute "INSERT INTO device_configs (id, category, count, seats) VALUES ('d-pc', 'PC', 4, \$1), ('d-ps5', 'PS5', 2, \$2)" \
      '["[\"PC-1\",\"PC-2\",\"PC-3\",\"PC-4\"]", "[\"PS5-1\",\"PS5-2\"]"]' >>"$work/seeded"
    ago() { # <SQLite time modifier>: that time from now, in the page's form
      echo "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '$1')"
    }
    history_row() { # <id> <category> <seat> <customer> <from> <to> <price>
      echo "('$1', '$1', '$2', $3, '$2-$3', '$4', $(ago "$5"), $(ago "$6"), '$7', 'completed', \$1, 'paid', 'cash', '$7', $(ago "$5"), $(ago "$6"))"
    }
    sql_execute "$(printf '%s ' "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name," \
      "customer_name, start_time, end_time, price, status, booking_type, payment_status, payment_method," \
      "cash_amount, created_at, archived_at) VALUES" \
      "$(history_row h-1 PC 1 Asha '-5 hours' '-3 hours' 80)," \
      "$(history_row h-2 PC 2 Kabir '-4 hours' '-2 hours' 120)," \
      "$(history_row h-3 PS5 1 Ravi '-4 hours' '-1 hours' 150)")" '["[\"walk-in\"]"]' >>"$work/seeded"
    sql_execute "$(printf '%s ' "INSERT INTO bookings (id, category, seat_number, seat_name, customer_name," \
      "start_time, end_time, price, status, booking_type) VALUES" \
      "('b-1', 'PC', 3, 'PC-3', 'Meera', $(ago '-30 minutes'), $(ago '+30 minutes'), '40', 'running', \$1)," \
      "('b-2', 'PS5', 2, 'PS5-2', 'Dev', $(ago '-20 minutes'), $(ago '+40 minutes'), '60', 'running', \$1)")" \
      '["[\"walk-in\"]"]' >>"$work/seeded"
    # At 11:30 UTC each expense falls on its own day in every zone the shift
    # above may put the café in (UTC-11 to UTC+12).
    expense='INSERT INTO expenses (id, category, description, amount, date, created_at) VALUES ($1, $2, $3, $4, $5, $5)'
    sql_execute "$expense" '["e-1", "Rent", "December rent", "100", "2025-01-05T11:30:00.000Z"]' >>"$work/seeded"
    sql_execute "$expense" '["e-2", "Supplies", "Cups & \"lids\"", "250.5", "2025-01-07T11:30:00.000Z"]' \
      >>"$work/seeded"
    sql_execute "$(printf '%s ' "INSERT INTO food_items (id, name, price, cost_price, current_stock, min_stock_level," \
      "in_inventory, category) VALUES ('f-1', 'Cola', '40', '25', 12, 5, 1, 'trackable')," \
      "('f-2', \$1, '20', '25', 3, 10, 1, 'trackable'), ('f-3', 'Maggi', '60', NULL, 0, 0, 1, 'made-to-order')")" \
      '["<b>Chips</b>"]' >>"$work/seeded"
    check "the administrator, seats, sessions, expenses and stock are seeded" \
      test "$(grep -c '"ok":true' "$work/seeded")" -eq 7
    downloads="$HOME/Downloads"
    dates="$(date -u +%F)"
    page_script pictures_and_prints.js
    export KORVINEL_TEST_PROBE_REPORT=$work/report
    # The reports are printed to PDF files through the system's print dialog,
    # which offers printing to a file only (no printer service here), in the
    # download folder under the report's name. GTK's own default would be
    # the program's folder, which stays empty.
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-print-backends=file\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
    export GSETTINGS_BACKEND=memory
    print_folder=$work/printed
    mkdir -p "$print_folder"
    cd "$print_folder" || exit 1
    program=$test_program
    start
    read -r window _ < <("$x_window" find "$title" 30)
    check "the window appears" test -n "${window:-}"
    check "the walk ends" drive_page "${window:-0}" "$work/report" 120
    check "the walk went to its end ($(grep '^failed: ' "$work/report" 2>/dev/null))" grep -qx 'done' "$work/report"
    dates="$dates $(date -u +%F)"
    check "the page threw and logged nothing on the way ($(grep -m1 -E '^(page error|console)' "$work/report"))" \
      bash -c "! grep -qE '^(page error|console error|console warn): ' '$work/report'"
    check "no picture failed ($(grep -m1 '^alert: ' "$work/report"))" bash -c "! grep -q '^alert: ' '$work/report'"
    # Each card's picture: saved under its stem and the UTC date, a PNG twice
    # the card's size, with its figures drawn in their colours among its
    # plotted marks, and the "Save as Image" button as on screen: beside it
    # no more than the faint edge of its shadow, where WebKit once drew a
    # hard grey block.
    in_picture() { # <x> <y> <w> <h> (CSS pixels): that crop of a picture at twice the size
      echo "$(($3 * 2))x$(($4 * 2))+$(($1 * 2))+$(($2 * 2))"
    }
    colour_pixels() { # <picture> <crop> <colour>: pixels of about that colour in the crop
      convert "$1" -crop "$2" +repage -alpha off -fuzz 4% -fill black -opaque "$3" -fuzz 0 -fill white \
        +opaque black -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
    }
    darkest() { # <picture> <crop>: the darkest grey level in the crop
      convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:int(255*minima+0.5)]' info:
    }
    extent() { # <picture> <crop> <colour>: how many rows the pixels of about that colour in the crop span
      convert "$1" -crop "$2" +repage -alpha off -fuzz 4% -fill black -opaque "$3" -fuzz 0 -fill white \
        +opaque black -trim -format '%h' info:
    }
    declare -A legends=(
      [occupancy-trend]="#3b82f6 #8b5cf6" [revenue-bookings]="#8b5cf6 #10b981" [traffic-prediction]="#3b82f6 #8b5cf6"
    )
    declare -A colours=(
      [occupancy-trend]="#8b5cf6 #3b82f6" [category-distribution]="#8b5cf6 #3b82f6" [hourly-activity]="#8b5cf6"
      [revenue-bookings]="#10b981 #8b5cf6" [peak-hours]="#9810fa" [traffic-prediction]="#8b5cf6"
    )
    for stem in occupancy-trend category-distribution hourly-activity revenue-bookings peak-hours traffic-prediction; do
      read -r _ _ size _ bx by bw bh _ px py pw ph _ legend < <(grep "^card: $stem " "$work/report")
      picture=
      for day in $dates; do [ -f "$downloads/$stem-$day.png" ] && picture="$downloads/$stem-$day.png"; done
      check "$stem: the page said it saved $stem-<UTC date>.png" grep -qE "^saved: $stem-($(tr ' ' '|' <<<"$dates")).png$" \
        "$work/report"
      check "$stem: the picture is in the download folder" test -n "$picture"
      [ -n "$picture" ] || continue
      width=${size%x*} height=${size#*x}
      check "$stem: a PNG of twice the card's ${size:-?} ($(identify -format '%m %wx%h' "$picture"))" \
        test "$(identify -format '%m %wx%h' "$picture")" = "PNG $((width * 2))x$((height * 2))"
      for colour in ${colours[$stem]}; do
        found=$(colour_pixels "$picture" "$(in_picture "$px" "$py" "$pw" "$ph")" "$colour")
        check "$stem: its plot is drawn in $colour ($found pixels)" test "${found:-0}" -ge 200
      done
      # A legend's entries stand level, each name on one line: the picture
      # draws each entry's icon above its name, and a name broken in two
      # (once "Tren" over "d") makes its entry a line taller than the others.
      if [ -n "${legends[$stem]:-}" ]; then
        read -r lx ly _ lh _ _ _ _ <<<"$legend"
        read -r _ _ _ _ rx _ rw _ <<<"$legend"
        region=$(in_picture "${lx:-0}" $((${ly:-0} - 24)) $((${rx:-0} + ${rw:-0} - ${lx:-0})) $((${lh:-0} + 28)))
        heights=$(for colour in ${legends[$stem]}; do extent "$picture" "$region" "$colour"; echo; done | sort -n | xargs)
        check "$stem: its legend's entries stand level, each name on one line (rows: $heights)" \
          test "$(awk '{ print ($1 >= 20 && $NF - $1 <= 24) }' <<<"$heights")" = 1
      fi
      # The card's background at the button's height, left of the title; the
      # strip from 3 to 15 px right of the button, short of its corners.
      background=$(darkest "$picture" "$(in_picture 2 "$by" 12 "$bh")")
      beside=$(darkest "$picture" "$(in_picture $((bx + bw + 3)) $((by + 8)) 12 $((bh - 16)))")
      check "$stem: beside the button only the card's background and a faint shadow ($beside against $background)" \
        test "$((background - beside))" -le 8
    done
    check "nothing else is in the download folder but the three printed PDFs ($(ls -A "$downloads" 2>/dev/null | tr '\n' '|'))" \
      test "$(ls -A "$downloads" | wc -l)" -eq 9
    # The print documents as the page handed them to the print dialog, and
    # as the dialog printed them: the PDF's title and its text, a line of
    # the document a line of the text (" / " between them).
    printed_on='[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}'
    printed_text() { # <pdf>
      pdftotext -layout "$1" - 2>/dev/null | tr -d '\f' | tr -s ' ' | sed 's/^ //; s/ $//' | grep -v '^$' |
        sed ':a; N; $!ba; s#\n# / #g'
    }
    check "the expense report's print view holds the ledger, newest first ($(grep '^print view: ' "$work/report"))" \
      grep -qE "^print view: Expense Report \| Expense Report / Generated on $printed_on / Total Expenses / ₹350\.50 / Date \| Category \| Description \| Amount / Jan 07, 2025 \| Supplies \| Cups & \"lids\" \| ₹250\.50 / Jan 05, 2025 \| Rent \| December rent \| ₹100\.00$" \
      "$work/report"
    check "the print dialog opened for it and closed on Print" grep -qx 'closed expenses' "$work/print-dialog"
    expenses_pdf="$downloads/Expense Report.pdf"
    check "it printed to the download folder under the report's name ($(grep '^printed expenses ' "$work/print-dialog"))" \
      grep -qx 'printed expenses Expense Report.pdf' "$work/print-dialog"
    # WebKit holds the print view still while the dialog is open: it must
    # have drawn the report before (its heading, dark, above the dialog).
    view_top=$(cat "$work/expenses-view-top" 2>/dev/null)
    above_dialog=
    if [ "${view_top:-0}" -ge 20 ]; then
      above_dialog=$(darkest "$work/expenses-view.png" "$(identify -format '%w' "$work/expenses-view.png")x$view_top+0+0")
    fi
    check "behind the dialog the print view, titled Expense Report, shows the report (darkest grey above the dialog: ${above_dialog:-no such window})" \
      test "${above_dialog:-255}" -le 80
    check "the ledger said the dialog opened" \
      grep -qxF 'toast: PDF export ready / Print dialog opened. Save as PDF to download.' "$work/report"
    check "the printed PDF is titled Expense Report, on one page ($(pdfinfo "$expenses_pdf" 2>/dev/null | grep -E '^(Title|Pages):' | tr -s ' ' | xargs))" \
      bash -c "pdfinfo '$expenses_pdf' | grep -qx 'Title: *Expense Report' && pdfinfo '$expenses_pdf' | grep -qx 'Pages: *1'"
    check "and it holds the ledger ($(printed_text "$expenses_pdf"))" grep -qE \
      "^Expense Report / Generated on $printed_on / Total Expenses / ₹350\.50 / Date Category Description Amount / Jan 07, 2025 Supplies Cups & \"lids\" ₹250\.50 / Jan 05, 2025 Rent December rent ₹100\.00$" \
      <<<"$(printed_text "$expenses_pdf")"
    # Printed again, the report gets the next free name beside the first.
    check "printed again, the expense report closed its dialog on Print" grep -qx 'closed expenses-again' "$work/print-dialog"
    check "and went beside the first as Expense Report (1).pdf ($(grep '^printed expenses-again ' "$work/print-dialog"))" \
      grep -qx 'printed expenses-again Expense Report (1).pdf' "$work/print-dialog"
    check "a PDF of the ledger too ($(printed_text "$downloads/Expense Report (1).pdf"))" grep -qE \
      "^Expense Report / Generated on $printed_on / Total Expenses / ₹350\.50 / " <<<"$(printed_text "$downloads/Expense Report (1).pdf")"
    check "the stock report's print frame holds the stocked items by name, the markup as text ($(grep '^print frame: ' "$work/report"))" \
      grep -qE "^print frame: Inventory Report \| Inventory Report / Generated by admin · $printed_on, [0-9:]+[^|]*[AP]M / Item \| Category \| Stock \| Cost \| Selling \| Profit/Loss \| Supplier \| Expiry / <b>Chips</b> \| trackable \| 3 \| ₹25\.00 \| ₹20\.00 \| ₹-5\.00 \| - \| - / Cola \| trackable \| 12 \| ₹25\.00 \| ₹40\.00 \| ₹15\.00 \| - \| - / Maggi \| made-to-order \| - \| ₹0\.00 \| ₹60\.00 \| - \| - \| -$" \
      "$work/report"
    check "the print dialog opened for it and closed on Print" grep -qx 'closed inventory' "$work/print-dialog"
    # A frame's print request does not say which frame asked: the frame's
    # title, not the window's, names the file.
    inventory_pdf="$downloads/Inventory Report.pdf"
    check "it printed to the download folder under the frame's title ($(grep '^printed inventory ' "$work/print-dialog"))" \
      grep -qx 'printed inventory Inventory Report.pdf' "$work/print-dialog"
    check "the printed PDF is titled Inventory Report, on one page ($(pdfinfo "$inventory_pdf" 2>/dev/null | grep -E '^(Title|Pages):' | tr -s ' ' | xargs))" \
      bash -c "pdfinfo '$inventory_pdf' | grep -qx 'Title: *Inventory Report' && pdfinfo '$inventory_pdf' | grep -qx 'Pages: *1'"
    # The header's "fi" is one glyph in the PDF's text.
    check "and it holds the stocked items ($(printed_text "$inventory_pdf"))" grep -qE \
      "^Inventory Report / Generated by admin · $printed_on, [0-9:]+[^/]*[AP]M / Item Category Stock Cost Selling Pro.{1,3}t/Loss Supplier Expiry / <b>Chips</b> trackable 3 ₹25\.00 ₹20\.00 ₹-5\.00 - - / Cola trackable 12 ₹25\.00 ₹40\.00 ₹15\.00 - - / Maggi made-to-order - ₹0\.00 ₹60\.00 - - -$" \
      <<<"$(printed_text "$inventory_pdf")"
    check "nothing was printed into the program's folder ($(ls -A "$print_folder" | tr '\n' '|'))" \
      test -z "$(ls -A "$print_folder")"
    check "no export failed ($(grep -m1 '^toast: Export failed' "$work/report"))" \
      bash -c "! grep -q '^toast: Export failed' '$work/report'"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    check "nothing failed on the way ($(grep -m1 -E ' error app_lib\]|WARNING|CRITICAL' "$work/err"))" \
      bash -c "! grep -qE ' error app_lib\]|WARNING|CRITICAL' '$work/err'"
    ;;
  dashboard-overlays)
    # What lies over the dashboard, as the real window paints it without
    # compositing, driven by a test script with the real mouse and keyboard:
    # the End Session dialog over the bookings' tables that scroll sideways
    # (their scrollbars were drawn across it), the add-booking dialog's
    # time-slot list opened from the window's middle at the default and the
    # smallest window size (it shrank after opening, and WebKit reported a
    # ResizeObserver loop), the
    # notification panel's emoji icons, the header clock's tile mid-flip (it
    # showed the old digit mirrored below itself), and before signing in the
    # public front page at 1024 px, which the window's scrollbar must not
    # narrow to a smaller layout.
    # The administrator (password "Window#Test2026"), eight running sessions
    # on eight PCs and a notification of each kind.
    sql_execute "UPDATE users SET password_hash = \$1, onboarding_completed = 1 WHERE username = 'admin'" \
      '["$2b$10$c7diVwRWdf4v73xqscYaPOZJ1JGHuvAFKJN9pGjl5MsMU6mq3KBO2"]' >"$work/seeded"
    sql_execute "INSERT INTO device_configs (id, category, count, seats) VALUES ('d-pc', 'PC', 8, \$1)" \
      '["[\"PC-1\",\"PC-2\",\"PC-3\",\"PC-4\",\"PC-5\",\"PC-6\",\"PC-7\",\"PC-8\"]"]' >>"$work/seeded"
    sessions=
    for n in 1 2 3 4 5 6 7 8; do
      sessions+="${sessions:+, }('b-$n', 'PC', $n, 'PC-$n', 'Guest $n', strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-$n minutes'),"
      sessions+=" strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '+$((60 - n)) minutes'), '80', 'running', \$1)"
    done
    sql_execute "INSERT INTO bookings (id, category, seat_number, seat_name, customer_name, start_time, end_time, price, status, booking_type) VALUES $sessions" \
      '["[\"walk-in\"]"]' >>"$work/seeded"
    notices=
    for kind in booking payment inventory activity expense other; do
      notices+="${notices:+, }('n-$kind', '$kind', 'A $kind notice', 'Something about $kind')"
    done
    sql_execute "INSERT INTO notifications (id, type, title, message) VALUES $notices" '[]' >>"$work/seeded"
    check "the administrator, seats, sessions and notifications are seeded" \
      test "$(grep -c '"ok":true' "$work/seeded")" -eq 4
    walk_page_script dashboard_overlays.js 120
    # The front page reads its café details from a path the page serves
    # nothing for, and says so on the console; that alone is let pass.
    grep -vF 'console warn: Unhandled GET endpoint: consumer/' "$work/report" >"$work/report-but-front-page"
    check "the page threw and logged nothing on the way ($(grep -m1 -E '^(page error|console)' "$work/report-but-front-page"))" \
      bash -c "! grep -qE '^(page error|console error|console warn): ' '$work/report-but-front-page'"
    check "at 1024 px the front page still takes the wide layout" \
      grep -qx 'home at 1024 px: wide layout true' "$work/report"
    for size in 1024x768 1400x900; do
      slots=$(sed -n "s/^time slots at $size: //p" "$work/report")
      check "at $size the time-slot list keeps the height it opened with, and the page reports no error (${slots:-not opened})" \
        grep -qxE '([1-9][0-9]*) px high, then \1 px, errors: none' <<<"$slots"
    done
    # Off the dialog's own background by more than a shade, in the side
    # paddings that lie over a table's scrollbar.
    off_colour() { # <picture> <crop> <r> <g> <b>: pixels in the crop not of about that colour
      convert "$1" -crop "$2" +repage -alpha off -fuzz 3% -fill black -opaque "rgb($3,$4,$5)" -fuzz 0 -fill white \
        +opaque black -format '%[fx:int(w*h*mean+0.5)]' info:
    }
    read -r _ _ _ red green blue _ strips < <(grep '^end dialog: ' "$work/report")
    check "the End Session dialog lies over a table's scrollbar (${strips:-none})" test -n "${strips:-}"
    while read -r x y w h; do
      found=$(off_colour "$work/end-dialog.png" "${w}x$h+$x+$y" "$red" "$green" "$blue")
      check "over the scrollbar at $x,$y the dialog shows only its background ($found pixels off it)" \
        test "${found:-1}" -eq 0
    done < <(xargs -n 4 <<<"${strips:-}")
    # A colour emoji, not an empty box in the text's colour: the icon's
    # glyph holds pixels of a strong colour.
    coloured() { # <picture> <crop>: pixels in the crop of a strong colour
      convert "$1" -crop "$2" +repage -alpha off -fx '(max(r,max(g,b)) - min(r,min(g,b))) > 0.3' \
        -format '%[fx:int(w*h*mean+0.5)]' info:
    }
    icons=0
    while read -r _ icon x y w h; do
      icons=$((icons + 1))
      found=$(coloured "$work/notifications.png" "${w}x$h+$x+$y")
      check "the notification icon $icon is drawn in colour ($found coloured pixels)" test "${found:-0}" -ge 40
    done < <(grep '^icon: ' "$work/report")
    check "the panel lists the six notifications' icons ($icons)" test "$icons" -eq 6
    # The tile's flipping copy lies on it edge to edge (it once stood beside
    # the new digit, pushing it aside).
    read -r _ _ copy_x copy_y copy_w copy_h _ tile_w tile_h < <(grep '^flipping copy: ' "$work/report")
    check "the minute tile's flipping copy lies on the tile ($copy_w x $copy_h at $copy_x,$copy_y on ${tile_w:-?} x ${tile_h:-?})" \
      test "${copy_x:-}/${copy_y:-}/${copy_w:-}/${copy_h:-}" = "0/0/${tile_w:-}/${tile_h:-}"
    # The tile is violet; mid-flip the rows below it hold none of it.
    violet() { # <picture> <crop>: pixels in the crop of the tile's colours
      convert "$1" -crop "$2" +repage -alpha off -fuzz 6% -fill black -opaque '#7B68EE' -opaque '#6A5ACD' \
        -opaque '#7261DD' -fuzz 0 -fill white +opaque black -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
    }
    read -r _ _ x y w h < <(grep '^clock tile: ' "$work/report")
    tile=$(violet "$work/clock.png" "${w:-1}x${h:-1}+${x:-0}+${y:-0}")
    below=$(violet "$work/clock.png" "${w:-1}x14+${x:-0}+$((${y:-0} + ${h:-0} + 1))")
    check "the minute tile is drawn in its violet ($tile pixels)" test "${tile:-0}" -ge $((${w:-1} * ${h:-1} / 2))
    check "mid-flip the 14 rows below it hold none of it ($below pixels)" test "${below:-1}" -eq 0
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    check "nothing failed on the way ($(grep -m1 -E ' error app_lib\]|WARNING|CRITICAL' "$work/err"))" \
      bash -c "! grep -qE ' error app_lib\]|WARNING|CRITICAL' '$work/err'"
    ;;
  first-day)
    # A new café's first day, driven by a test script on the real page with
    # the real mouse and keyboard: the setup wizard on a fresh database (two
    # refusals first, whose toasts keep off Continue; an amenity tile
    # selected without moving the one below; its
    # PCs and price typed over the defaults, its photo picked in the
    # desktop's file chooser), the sign-in with the account it made, and the
    # first walk-in booking on the dashboard, then what was stored, and the
    # next start (still signed in, the booking listed, Ctrl+N for the next),
    # where the session is ended, paid in cash and moved to the history, as
    # the history page and the stored rows then show, and the day's report
    # is saved as a spreadsheet and printed.
    # The café's clock stands at midday, so that the booking made on the
    # first start is still today's when the next start reads the day's report.
    clock_at_midday
    page_script first_day.js
    export KORVINEL_TEST_PROBE_REPORT=$work/report
    # The day's report is printed in the system's print dialog, which is
    # cancelled; it offers printing to a file only (no printer service here).
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-print-backends=file\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
    # The file chooser keeps its settings in memory: no session bus here.
    export GSETTINGS_BACKEND=memory
    # The photo of the floor the owner picks: one pixel, a PNG.
    file_to_choose="$HOME/Pictures/floor.png"
    mkdir -p "$HOME/Pictures"
    base64 -d >"$file_to_choose" <<<'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=='
    program=$test_program
    start
    read -r window _ < <("$x_window" find "$title" 30)
    check "the window appears" test -n "${window:-}"
    check "the walk ends" drive_page "${window:-0}" "$work/report" 120
    milestone() { # <description> <exact report line>
      check "$1" grep -qsxF -- "$2" "$work/report"
    }
    milestone "the setup wizard opens at step 1" "wizard: step 1"
    for size in 1400x900 1024x768; do
      refusals=$(sed -n "s/^wizard refusals at $size: //p" "$work/report")
      check "at $size a second refusal replaced the first, and no toast lay over Continue ($refusals)" \
        test "$refusals" = "1 toast(s) | over Continue: none"
    done
    milestone "the café step takes the café's details" "wizard: café step done"
    tiles=$(sed -n 's/^amenity tiles: //p' "$work/report")
    check "an amenity tile selected kept its size, and the tile below took the press where it stood ($tiles)" \
      test "$tiles" = "pressed tile-amenity-coffee, selected tile-amenity-wifi tile-amenity-coffee, resized none"
    milestone "the photo picked in the file chooser shows in the wizard" "wizard: photo chosen"
    check "the file chooser closed" bash -c "! '$x_window' find 'Select File' 0 2>/dev/null"
    milestone "the setup ends on the completion screen naming the account" "setup complete: Raj"
    milestone "the sign-in page follows by itself" "sign-in page"
    milestone "the owner signs in with the account the setup made, Return in the password field" "signed in: Raj (admin)"
    milestone "the dashboard shows" "dashboard"
    milestone "the add-booking dialog prices half an hour of PC at the setup's price" "booking total: ₹40"
    check "the walk went to its end ($(grep '^failed: ' "$work/report" 2>/dev/null))" grep -qx 'done' "$work/report"
    quiet_page() { # <report>
      ! grep -qE '^(page error|console error|console warn): ' "$1"
    }
    check "the page threw and logged nothing on the way ($(grep -m1 -E '^(page error|console)' "$work/report"))" \
      quiet_page "$work/report"
    check "the page said setup was complete" grep -qxF 'toast: Setup complete / Admin login created for Raj.' \
      "$work/report"
    check "the page said the photo could not go up without a café directory" grep -qxF \
      'toast: Gallery upload failed / The café directory is not configured in this build.' "$work/report"
    check "the page said the booking was added" grep -qxF 'toast: Booking Added / PC-1 booked for Asha' "$work/report"
    # The toasts open as setup ends stay over the completion screen: drawn
    # once, not again by the screens that follow.
    # (The refusals pressed on purpose at the start raise theirs each time.)
    grep '^toast: ' "$work/report" | grep -v '^toast: Add your full name / ' >"$work/toasts"
    check "each toast was shown once ($(sort "$work/toasts" | uniq -d | sed 's/^toast: //' | tr '\n' '|'))" \
      test -z "$(sort "$work/toasts" | uniq -d)"
    booked=$(sed -n 's/^booked: //p' "$work/report")
    IFS='|' read -r booking_id seat customer whatsapp price <<<"$booked"
    booking_id=$(echo "${booking_id:-}" | xargs)
    check "the dashboard lists the booking as PC-1 for Asha, 9876543210, at ₹40 (got '$booked')" \
      test "$(echo "$seat|$customer|$whatsapp|$price" | sed 's/ *| */|/g' | xargs)" = "PC-1|Asha|9876543210|₹40"
    # Half an hour, counting down: 00:29:5x then a later second.
    countdown=$(sed -n 's/^countdown: //p' "$work/report")
    check "the booking's time left counts down from half an hour ($countdown)" \
      grep -qE '^00:(29:[0-5][0-9]|30:00) then 00:29:[0-5][0-9]$' <<<"$countdown"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    # GTK's file chooser itself may complain once of the Ctrl+L key coming up
    # over the location field it has just made; that alone is let pass.
    grep -vF "gtk_widget_event: assertion 'WIDGET_REALIZED_FOR_EVENT (widget, event)' failed" "$work/err" \
      >"$work/err-but-chooser"
    check "nothing failed on the way ($(grep -m1 -E ' error app_lib\]|WARNING|CRITICAL' "$work/err-but-chooser"))" \
      bash -c "! grep -qE ' error app_lib\]|WARNING|CRITICAL' '$work/err-but-chooser'"
    # What the page showed is what was stored (the driver names a row's
    # columns in alphabetical order).
    admin=$(sql_rows "SELECT username, role, onboarding_completed FROM users" '[]')
    check "one administrator, Raj, with setup done ($admin)" \
      grep -qF '[{"onboarding_completed":1,"role":"admin","username":"Raj"}]' <<<"$admin"
    cafe=$(sql_rows "SELECT name, email FROM gaming_center_info" '[]')
    check "the café is Pixel Harbour ($cafe)" grep -qF '[{"email":"raj.cafe@gmail.com","name":"Pixel Harbour"}]' <<<"$cafe"
    seats=$(sql_rows "SELECT category, count FROM device_configs" '[]')
    check "the café has its 10 PCs ($seats)" grep -qF '[{"category":"PC","count":10}]' <<<"$seats"
    prices=$(sql_rows "SELECT category, duration, price FROM pricing_configs" '[]')
    # A price the page writes as a number reads back in the bridge's
    # floating-point text.
    check "at ₹40 the half hour ($prices)" grep -qF '[{"category":"PC","duration":"30 mins","price":"40.0"}]' <<<"$prices"
    stored=$(sql_rows "$(printf '%s ' "SELECT seat_name, customer_name, whatsapp_number, price, status, booking_type," \
      "CAST(round((julianday(end_time) - julianday(start_time)) * 1440) AS INTEGER) AS minutes," \
      "CAST(abs(julianday('now') - julianday(start_time)) * 86400 < 600 AS INTEGER) AS started_lately" \
      "FROM bookings WHERE id = \$1")" "[\"${booking_id:-none}\"]")
    check "the booking is stored as the dashboard showed it, started now for 30 minutes ($stored)" \
      grep -qF '[{"booking_type":"[\"walk-in\"]","customer_name":"Asha","minutes":30,"price":"40","seat_name":"PC-1","started_lately":1,"status":"running","whatsapp_number":"9876543210"}]' <<<"$stored"
    check "and it is the only booking" \
      grep -qF '[{"n":1}]' <(sql_rows "SELECT COUNT(*) AS n FROM bookings" '[]')
    # The next start: the session was kept, so the dashboard shows at once,
    # with the booking as before.
    export KORVINEL_TEST_PROBE_REPORT=$work/report2
    start
    read -r window _ < <("$x_window" find "$title" 30)
    check "the window appears again" test -n "${window:-}"
    check "the second start's walk ends" drive_page "${window:-0}" "$work/report2" 60
    check "the next start goes straight to the signed-in shell ($(grep '^failed: ' "$work/report2" 2>/dev/null))" \
      grep -qxF 'restarted: signed in: Raj (admin)' "$work/report2"
    check "with the booking still listed as before" grep -qxF "restarted: booked: $booked" "$work/report2"
    check "Ctrl+N opens the add-booking dialog and Escape closes it" \
      grep -qxF 'restarted: Ctrl+N opened the add-booking dialog, Escape closed it' "$work/report2"
    check "still counting down ($(sed -n 's/^countdown: //p' "$work/report2"))" \
      grep -qE '^countdown: 00:[0-2][0-9]:[0-5][0-9] then 00:[0-2][0-9]:[0-5][0-9]$' "$work/report2"
    # Then the session is ended, paid in cash and moved to the history.
    milestone2() { # <description> <exact report line>
      check "$1" grep -qsxF -- "$2" "$work/report2"
    }
    check "the second start's walk went to its end ($(grep '^failed: ' "$work/report2" 2>/dev/null))" \
      grep -qx 'done' "$work/report2"
    milestone2 "End asks first" \
      "end asks: Are you sure you want to end the session for PC-1 (Asha)? This action cannot be undone."
    milestone2 "the page said the session ended" "toast: Session Ended / PC-1 - Asha session ended"
    milestone2 "the row shows it completed" "ended: Completed"
    milestone2 "the payment dialog asks ₹40 for it" "payment total: ₹40"
    milestone2 "the page said it was paid in cash" "toast: Payment Confirmed / 1 booking(s) marked as paid via Cash"
    milestone2 "Refresh said it moved to history" "toast: List Refreshed / 1 booking(s) moved to history"
    milestone2 "and it left the live list" "archived: $booking_id"
    history=$(sed -n 's/^history: //p' "$work/report2")
    check "the history page shows it paid in cash, ₹40 ($history)" \
      grep -qF 'PC | PC-1 | Paid | ' <<<"$history"
    check "for Asha at ₹40, all in cash" grep -qF \
      'Customer | Asha | WhatsApp | 9876543210 | Session | ₹40 | Cash: ₹40.00 | UPI: ₹0.00 | Card: ₹0.00 | Total | ₹40' \
      <<<"$history"
    downloads="$HOME/Downloads"
    check "the day's report lists the transaction: Asha, cash, ₹40, paid" \
      grep -qxF 'transaction: Asha | Cash | ₹40 | ₹40 | Paid' "$work/report2"
    milestone2 "the spreadsheet was asked for" "exported"
    check "the day's spreadsheet is saved" wait_for 20 bash -c "ls '$downloads'/transactions_report_daily_*.csv >/dev/null 2>&1"
    saved=$(ls "$downloads"/transactions_report_daily_*.csv 2>/dev/null | head -1)
    check "it lists the transaction ($(tail -n 1 "${saved:-/nonexistent}" 2>/dev/null))" \
      grep -qE '^"[^"]+","Asha","Individual","PC-1 \([^"]*\)",40,0,"-","-","Cash",40,0,0,40,"paid"$' "${saved:-/nonexistent}"
    check "the print dialog opened" grep -qsx opened "$work/print-dialog"
    check "and closed on Escape" grep -qsx closed "$work/print-dialog"
    milestone2 "the page said it had opened" "toast: Print dialog opened / Use the print dialog to save as PDF."
    milestone2 "and its print frame went, the page going on" "printed"
    check "nor after the restart ($(grep -m1 -E '^(page error|console)' "$work/report2"))" quiet_page "$work/report2"
    check "each toast was shown once after the restart too" \
      test -z "$(grep '^toast: ' "$work/report2" | sort | uniq -d)"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window again ends the process with 0 (got $status)" test "$status" -eq 0
    archived=$(sql_rows "$(printf '%s ' "SELECT booking_id, seat_name, customer_name, price, status, payment_status," \
      "payment_method, cash_amount, upi_amount, last_payment_action, food_orders," \
      "CAST(abs(julianday('now') - julianday(end_time)) * 86400 < 600 AS INTEGER) AS ended_lately," \
      "CAST(end_time >= start_time AND (julianday(end_time) - julianday(start_time)) * 1440 < 29 AS INTEGER) AS ended_early," \
      "CAST(archived_at < end_time AS INTEGER) AS archived_before_end" \
      "FROM booking_history")" '[]')
    # The driver names a row's columns in alphabetical order.
    expected='[{"archived_before_end":0,"booking_id":"BOOKING","cash_amount":null,"customer_name":"Asha","ended_early":1,"ended_lately":1,"food_orders":"[]","last_payment_action":"{\"cardAmount\":\"0\"}","payment_method":"cash","payment_status":"paid","price":"40","seat_name":"PC-1","status":"completed","upi_amount":null}]'
    check "the history holds the booking once, completed, paid ₹40 in cash, ended early just now and archived after ($archived)" \
      grep -qF "${expected/BOOKING/${booking_id:-none}}" <<<"$archived"
    check "and no booking is left live" grep -qF '[{"n":0}]' <(sql_rows "SELECT COUNT(*) AS n FROM bookings" '[]')
    check "nothing failed the second time either ($(grep -m1 -E ' error app_lib\]|WARNING|CRITICAL' "$work/err"))" \
      bash -c "! grep -qE ' error app_lib\]|WARNING|CRITICAL' '$work/err'"
    ;;
  layout-jumps)
    # Presses aimed where a control first appeared, in the real window with
    # the real mouse, driven by a test script: the add-booking dialog's seat
    # boxes (it grew and re-centred with the first), the add-food dialog's
    # "+" (likewise with the first item), the payment dialog's Split for
    # three bookings where it stood for one (a press once recorded Full UPI
    # at once), and the toasts raised meanwhile (one for the three seats),
    # which keep off the new group's times and the split dialog's buttons at 1400 x 900 and
    # 1024 x 768, a refusal replacing the one before.
    # The administrator (password "Window#Test2026"), eight PCs at ₹40 the
    # half hour, two food items and three sessions of three customers.
    sql_execute "UPDATE users SET password_hash = \$1, onboarding_completed = 1 WHERE username = 'admin'" \
      '["$2b$10$c7diVwRWdf4v73xqscYaPOZJ1JGHuvAFKJN9pGjl5MsMU6mq3KBO2"]' >"$work/seeded"
    sql_execute "INSERT INTO device_configs (id, category, count, seats) VALUES ('d-pc', 'PC', 8, \$1)" \
      '["[\"PC-1\",\"PC-2\",\"PC-3\",\"PC-4\",\"PC-5\",\"PC-6\",\"PC-7\",\"PC-8\"]"]' >>"$work/seeded"
    sql_execute "INSERT INTO pricing_configs (id, category, duration, price, person_count) VALUES ('p-pc', 'PC', '30 mins', '40', 1)" \
      '[]' >>"$work/seeded"
    sql_execute "$(printf '%s ' "INSERT INTO food_items (id, name, price, cost_price, current_stock, min_stock_level," \
      "in_inventory, category) VALUES ('f-1', 'Cola', '40', '25', 12, 5, 1, 'trackable')," \
      "('f-2', 'Chips', '20', '10', 30, 5, 1, 'trackable')")" '[]' >>"$work/seeded"
    sessions=
    for n in 1 2 3; do
      customer=$(echo "Asha Kabir Meera" | cut -d' ' -f$n)
      sessions+="${sessions:+, }('b-$n', 'PC', $((n + 5)), 'PC-$((n + 5))', '$customer', strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-$n minutes'),"
      sessions+=" strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '+$((60 - n)) minutes'), '80', 'running', \$1)"
    done
    sql_execute "INSERT INTO bookings (id, category, seat_number, seat_name, customer_name, start_time, end_time, price, status, booking_type) VALUES $sessions" \
      '["[\"walk-in\"]"]' >>"$work/seeded"
    check "the administrator, seats, prices, food and sessions are seeded" \
      test "$(grep -c '"ok":true' "$work/seeded")" -eq 5
    walk_page_script layout_jumps.js 150
    check "the page threw and logged nothing on the way ($(grep -m1 -E '^(page error|console)' "$work/report"))" \
      bash -c "! grep -qE '^(page error|console error|console warn): ' '$work/report'"
    found() { sed -n "s/^$1: //p" "$work/report"; }
    check "each seat box took the press aimed where the seats first showed, the dialog's top staying put ($(found add-booking))" \
      grep -qxE 'pressed checkbox-seat-1 checkbox-seat-2 checkbox-seat-3, checked 1 2 3, top ([0-9]+) then \1' \
      <<<"$(found add-booking)"
    check "the group's three bookings left one toast, off their Start, End, Time Left and Status ($(found 'booking toasts'))" \
      grep -qxE '1 toast\(s\): Booking Added: PC-[123] booked for [^|]* \| over the group.s times: none' \
      <<<"$(found 'booking toasts')"
    check "Chips' + took the press aimed where it first showed, the dialog's top staying put ($(found add-food))" \
      grep -qxE 'pressed button-increase-f-1 button-increase-f-2, Chips 1, top ([0-9]+) then \1' <<<"$(found add-food)"
    check "Split took the press aimed where it stood for one booking ($(found payment))" \
      grep -qxF "pressed button-payment-split at Split's first place" <<<"$(found payment)"
    for size in 1400x900 1024x768; do
      check "at $size a second refusal replaced the first, off the split dialog's buttons ($(found "split refused at $size"))" \
        grep -qxF '1 toast(s) | over its buttons: none' <<<"$(found "split refused at $size")"
    done
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    check "no press paid a booking ($(sql_rows "SELECT id FROM bookings WHERE payment_status = 'paid'" '[]'))" \
      grep -qF '"result":[]' <(sql_rows "SELECT id FROM bookings WHERE payment_status = 'paid'" '[]')
    check "nothing failed on the way ($(grep -m1 -E ' error app_lib\]|WARNING|CRITICAL' "$work/err"))" \
      bash -c "! grep -qE ' error app_lib\]|WARNING|CRITICAL' '$work/err'"
    ;;
  close-keeps-profile-edit)
    # The website profile's tagline typed with the real keyboard, and the
    # window closed about 100 ms after the last key, within the editor's
    # 900 ms pause: the change is stored all the same.
    sql_execute "UPDATE users SET password_hash = \$1, onboarding_completed = 1 WHERE username = 'admin'" \
      '["$2b$10$c7diVwRWdf4v73xqscYaPOZJ1JGHuvAFKJN9pGjl5MsMU6mq3KBO2"]' >"$work/seeded"
    sql_execute "INSERT INTO gaming_center_info (id, name, description, address, phone, hours) VALUES ('p1', 'Pixel Harbour', 'Games all night', 'Station Road', '9876543210', '')" \
      '[]' >>"$work/seeded"
    check "the administrator and the café's profile are seeded" \
      test "$(grep -c '"ok":true' "$work/seeded")" -eq 2
    page_script close_profile_edit.js
    export KORVINEL_TEST_PROBE_REPORT=$work/report KORVINEL_LOG="app_lib=debug"
    program=$test_program
    start
    read -r window _ < <("$x_window" find "$title" 30)
    check "the window appears" test -n "${window:-}"
    check "the walk ends" drive_page "${window:-0}" "$work/report" 90
    check "the tagline was typed ($(grep '^failed: ' "$work/report" 2>/dev/null))" grep -qx 'typed' "$work/report"
    sleep 0.1
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "the window closes and the process ends with 0 (got $status)" test "$status" -eq 0
    rows=$(sql_rows 'SELECT tagline FROM gaming_center_info' '[]')
    check "the tagline typed just before closing is stored ($rows)" grep -qF '"tagline":"Open till midnight"' <<<"$rows"
    ;;
  setup-cafe-step)
    # The setup wizard on a fresh database, with the real mouse and keyboard:
    # on the café step the problem panel goes when the address is typed
    # whole, and the fields below it stay where they stood, so a click where
    # the City list was opens the City list (the form once moved up under
    # the pointer and the click went into another field); the dark wizard's
    # own controls are drawn in the dark colour scheme (the "Open-hour type"
    # select stood white, the quantity field's steppers were white boxes).
    walk_page_script setup_cafe_step.js 150
    check "a short address is refused with its problem" grep -qx 'problem: Add the café location' "$work/report"
    check "the fields stay put when the problem goes ($(grep '^city moved by' "$work/report"))" \
      grep -qx 'city moved by 0 px' "$work/report"
    check "a click where City stood reaches City ($(grep '^pressed: ' "$work/report"))" \
      grep -q '^pressed: .*"select-city"' "$work/report"
    check "the click opens the City list" grep -qx 'city list opened' "$work/report"
    # How light a crop of a picture is on average, from 0 (black) to 100.
    lightness() { # <picture> <crop>
      convert "$1" -crop "$2" +repage -alpha off -colorspace gray -format '%[fx:int(100*mean+0.5)]' info:
    }
    read -r _ _ x y w h < <(grep '^select box: ' "$work/report")
    select_light=$(lightness "$work/schedule.png" "${w:-1}x${h:-1}+${x:-0}+${y:-0}")
    check "the Open-hour type select is drawn dark (lightness $select_light of 100)" test "${select_light:-100}" -le 35
    # The steppers stand at the field's right end, clear of its digits; drawn
    # light they are a white box of some 150 pixels.
    near_white() { # <picture> <crop>
      convert "$1" -crop "$2" +repage -alpha off -colorspace gray -threshold 85% \
        -format '%[fx:int(w*h*mean+0.5)]' info:
    }
    read -r _ _ x y w h < <(grep '^quantity box: ' "$work/report")
    stepper_white=$(near_white "$work/hardware.png" "28x$((${h:-2} - 4))+$((${x:-0} + ${w:-28} - 30))+$((${y:-0} + 2))")
    check "the quantity field's steppers are drawn dark ($stepper_white near-white pixels by ${x:-?},${y:-?} ${w:-?}x${h:-?})" \
      test "${stepper_white:-1000}" -le 20
    # The time's digits stand in the middle of their field's height (drawn
    # as a block, the field put them at its top): the light pixels' box
    # inside the field, as "<field height> <w>x<h>+<x>+<y>".
    read -r _ _ _ x y w h < <(grep '^happy-hour start box: ' "$work/report")
    ink=$(convert "$work/happy-hour.png" -crop "$((${w:-6} - 6))x$((${h:-6} - 6))+$((${x:-0} + 3))+$((${y:-0} + 3))" \
      +repage -alpha off -colorspace gray -threshold 50% -format '%h %@' info:)
    off=99
    if [[ $ink =~ ^([0-9]+)\ [0-9]+x([0-9]+)\+[0-9]+\+([0-9]+)$ ]] && [ "${BASH_REMATCH[2]}" -ge 6 ]; then
      off=$(((2 * BASH_REMATCH[3] + BASH_REMATCH[2] - BASH_REMATCH[1]) / 2))
    fi
    check "the happy-hour start time's digits are centred in their field ($ink: $off px off)" \
      test "${off#-}" -le 3
    check "the page threw and logged nothing on the way ($(grep -m1 -E '^(page error|console)' "$work/report"))" \
      bash -c "! grep -qE '^(page error|console error|console warn): ' '$work/report'"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "closing the window ends the process with 0 (got $status)" test "$status" -eq 0
    ;;
  close-keeps-pending-write)
    export KORVINEL_LOG="app_lib=debug"
    start_probe close_with_pending_write.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe page is ready" wait_probe_ready
    # A change (its save is due 800 ms later), then the close button 100 ms
    # after it.
    click_window "$window"
    sleep 0.1
    "$x_window" close "$window"
    wait_exit 20
    check "the window closes and the process ends with 0 (got $status)" test "$status" -eq 0
    rows=$(sql_rows 'SELECT description FROM expenses WHERE id = $1' '["close-probe"]')
    check "the change made just before closing is stored" grep -q "changed just before closing" <(printf '%s' "$rows")
    ;;
  close-step-limits)
    # The page's step never finishes: the window still goes, after the limit.
    # It fails: the window goes at once.
    export KORVINEL_LOG="app_lib=debug"
    for probe in close_step_hangs.html close_step_throws.html; do
      start_probe "$probe"
      read -r window _ < <("$x_window" find "$title" 30)
      check "$probe: the window appears" test -n "${window:-}"
      check "$probe: the probe page is ready" wait_probe_ready
      [ -n "${window:-}" ] && "$x_window" close "$window"
      wait_exit 20
      check "$probe: the window closes and the process ends with 0 (got $status)" test "$status" -eq 0
      case $probe in
      close_step_hangs.html) pattern="did not finish within 2000 ms" ;;
      close_step_throws.html) pattern="before-close step failed: .*the probe's step failed" ;;
      esac
      check "$probe: the log says why it closed" grep -q "$pattern" "$work/err"
    done
    ;;
  navigation)
    # A stand-in for the desktop's web browser records what it is given.
    mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$work/opened" >"$work/browser.sh"
    chmod +x "$work/browser.sh"
    printf '[Desktop Entry]\nType=Application\nName=Test browser\nExec=%s %%u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n' \
      "$work/browser.sh" >"$XDG_DATA_HOME/applications/korvinel-test-browser.desktop"
    printf '[Default Applications]\nx-scheme-handler/http=korvinel-test-browser.desktop\nx-scheme-handler/https=korvinel-test-browser.desktop\n' \
      >"$XDG_CONFIG_HOME/mimeapps.list"
    export KORVINEL_LOG="app_lib=debug"
    start_probe navigation.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe page is ready" wait_probe_ready
    click_window "$window"
    wait_for 20 grep -q "admitted command plugin:sql|execute" "$work/err"
    wait_for 10 grep -q "new-window" "$work/opened"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "the process ends with 0 (got $status)" test "$status" -eq 0
    check "the clicked outside link went to the default program" grep -qx "https://example.com/clicked" "$work/opened"
    check "the new window to an outside address went to the default program" \
      grep -qx "https://example.com/new-window" "$work/opened"
    check "an address the page sent the window to alone was not handed out" \
      bash -c "! grep -q 'sent-by-script' '$work/opened'"
    check "the window stayed on its page after the click" \
      grep -q "korvinel://localhost/__probe__.html" <(sql_rows 'SELECT description FROM expenses WHERE id = $1' '["still-here"]')
    ;;
  big-select)
    # Large selects in each layout, through the real window's bridge.
    export KORVINEL_TEST_PROBE_REPORT=$work/report
    start_probe big_select.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe reports" wait_for 60 test -s "$work/report"
    check "the rows came back whole and alike in every layout, and a failing select failed ($(cat "$work/report" 2>/dev/null))" \
      grep -q "^ok 20000 rows" "$work/report"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "the process ends with 0 (got $status)" test "$status" -eq 0
    ;;
  keys-then-click)
    # Keys typed faster than the page takes them, each followed at once by
    # a click: the click comes after them, so every key lands in the field
    # it was typed into, and the button's click sees both fields whole.
    export KORVINEL_TEST_PROBE_REPORT=$work/report
    start_probe keys_then_click.html
    read -r window _ < <("$x_window" find "$title" 30)
    check "the probe page is ready" wait_for 60 grep -q '^ready ' "$work/report"
    read -r _ second_x second_y done_x done_y < <(grep '^ready ' "$work/report")
    if [ -n "${window:-}" ] && [ -n "${done_y:-}" ]; then
      xdotool windowfocus --sync "$window"
      xdotool type --delay 5 -- "abcdefgh"
      xdotool mousemove --window "$window" "$second_x" "$second_y" click 1
      xdotool type --delay 5 -- "wxyz"
      xdotool mousemove --window "$window" "$done_x" "$done_y" click 1
    fi
    check "the button was clicked" wait_for 60 grep -q '^clicked ' "$work/report"
    check "each field held what was typed into it when the button was clicked (got '$(grep '^clicked ' "$work/report")')" \
      grep -qx 'clicked abcdefgh|wxyz' "$work/report"
    [ -n "${window:-}" ] && "$x_window" close "$window"
    wait_exit 20
    check "the process ends with 0 (got $status)" test "$status" -eq 0
    ;;
  paint-mode)
    # Without a GPU the window paints without backdrop filters and tells the
    # page so; with one it does not.
    export KORVINEL_TEST_PROBE_REPORT=$work/report
    for gpu in off on; do
      rm -f "$work/report"
      export KORVINEL_GPU=$gpu
      start_probe paint_mode.html
      read -r window _ < <("$x_window" find "$title" 30)
      check "the probe reports (GPU $gpu)" wait_for 60 test -s "$work/report"
      expected="backdrop off"
      [ "$gpu" = on ] && expected="backdrop none"
      check "GPU $gpu: the page reads '$expected' (got '$(cat "$work/report" 2>/dev/null)')" \
        grep -qx "$expected" "$work/report"
      [ -n "${window:-}" ] && "$x_window" close "$window"
      wait_exit 20
      check "GPU $gpu: the process ends with 0 (got $status)" test "$status" -eq 0
    done
    unset KORVINEL_GPU
    ;;
  *)
    echo "unknown case $case_name"
    failures=1
    ;;
  esac
  if [ "$failures" -ne 0 ]; then
    echo "--- the program's standard error (last run):"
    tail -n 20 "$work/err"
  fi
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
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$0" "$@"
fi
on_display
