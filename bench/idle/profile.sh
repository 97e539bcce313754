# shellcheck shell=bash disable=SC2154 # the caller sets the programs and names
# Fresh profiles and seeded databases for the benchmarks that start the real
# program (bench/idle/run.sh, bench/typing/run.sh). Sourced; the caller sets
# $driver (the SQL test driver), $test_build (korvinel-pos-test), $x_window,
# $title (the window's title) and $session_key (the page's session key).

# A fresh profile for one case; sets $work and $data_dir.
fresh_profile() {
  work=$(mktemp -d /tmp/korvinel-idle.XXXXXX)
  export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
    XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  data_dir=$XDG_DATA_HOME/com.korvinel.gaming.pos
  mkdir -p "$data_dir"
}
unset KORVINEL_LOG KORVINEL_LOG_STYLE KORVINEL_TEST_FAIL_CONTEXT KORVINEL_TEST_PRINT_RECORD \
  KORVINEL_TEST_PROBE_PAGE DBUS_SESSION_BUS_ADDRESS

# Fails unless xdotool, which drives the window on the display, and each
# given program (built by make host) are there.
require_programs() { # <programs...>
  local program
  command -v xdotool >/dev/null || {
    echo "xdotool is needed to drive the window on the virtual display" >&2
    exit 1
  }
  for program in "$@"; do
    [ -x "$program" ] || {
      echo "missing $program: build the host first" >&2
      exit 1
    }
  done
}

# Runs the calling script again on a 1600 x 1000 virtual display (the
# variable <flag> marks that run) and, there, paints as the program paints on
# this machine: without GPU compositing where there is no render node.
run_on_display() { # <flag> <the script's arguments...>
  local flag=$1
  shift
  if [ -z "${!flag:-}" ]; then
    export "$flag=1"
    exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$0" "$@"
  fi
  if ! compgen -G "/dev/dri/renderD*" >/dev/null; then export KORVINEL_GPU=off; fi
}

sql() { sqlite3 -batch "$data_dir/korvinel_pos.db" "$@"; }

# The program's database, migrated, with first-run setup done.
seed_setup_done() {
  "$driver" --data-dir "$data_dir" --preload </dev/null >/dev/null
  sql "UPDATE users SET onboarding_completed = 1;"
}

# 50 PC seats (or <seats>, at least 50), the first 50 in use, each booked for
# eight hours from half an hour ago.
seed_running_bookings() { # [seats]
  local count=${1:-50} now start end i values=""
  now=$(date -u +%s)
  start=$(date -u -d "@$((now - 1800))" +%Y-%m-%dT%H:%M:%S.000Z)
  end=$(date -u -d "@$((now + 8 * 3600 - 1800))" +%Y-%m-%dT%H:%M:%S.000Z)
  for i in $(seq 1 50); do
    values+="${values:+,}('idle-bench-$i', 'BK-IDLE-$i', 'PC', $i, 'PC-$i', 'Customer $i', '$start', '$end', '70',"
    values+=" 'running', '[\"walk-in\"]', '$start')"
  done
  local seats
  seats=$(seq 1 "$count" | awk '{ printf "%s\"PC-%d\"", (NR > 1 ? "," : ""), $1 }')
  sql "INSERT INTO device_configs (id, category, count, seats) VALUES ('idle-bench-pc', 'PC', $count, '[$seats]');
       INSERT INTO pricing_configs (id, category, duration, price, person_count)
         VALUES ('idle-bench-price', 'PC', '1 hour', '70', 1);
       INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, start_time,
         end_time, price, status, booking_type, created_at) VALUES $values;"
}

# Stores a signed-in session of the administrator in the page's storage: the
# test build serves a probe page from the program's origin that writes it
# and says so, then the window is closed so the storage reaches the disk (the
# window has its title before the page has run, so that alone is no sign).
seed_session() {
  local id window
  id=$(sql "SELECT id FROM users WHERE role = 'admin' ORDER BY created_at LIMIT 1;")
  cat >"$work/seed_session.html" <<EOF
<!doctype html><title>Seeding the session</title>
<script>
localStorage.setItem("$session_key", JSON.stringify({
  id: "$id", username: "admin", role: "admin", onboardingCompleted: 1, profileImageUrl: null, twoStepComplete: true,
}));
document.title = "$title";
window.webkit.messageHandlers.korvinelReport.postMessage("stored");
</script>
EOF
  KORVINEL_TEST_PROBE_PAGE=$work/seed_session.html KORVINEL_TEST_PROBE_REPORT=$work/seed.report "$test_build" \
    >"$work/seed.out" 2>&1 &
  local pid=$!
  read -r window _ < <("$x_window" find "$title" 30) || true
  for _ in $(seq 1 300); do
    grep -qx stored "$work/seed.report" 2>/dev/null && break
    sleep 0.1
  done
  grep -qx stored "$work/seed.report" 2>/dev/null || echo "the session was not stored within 30 s" >&2
  sleep 1
  [ -n "${window:-}" ] && "$x_window" close "$window"
  wait "$pid" || true
}


# A year of a busy café (after seed_setup_done): 60 seats (40 PC, 20 PS5)
# with their prices, 300 food items (one in eight at or below its minimum
# stock), 20,000 archived bookings spread over the last 365 days (2 % a
# second copy of a booking, one in five with a food line), 50 live bookings
# (40 running, 5 paused, 5 upcoming), 5,000 expenses and 200 activity
# entries a day. The one-time stock reconciliation counts as done long ago.
seed_year_of_data() {
  local pc ps5
  pc=$(seq 1 40 | awk '{ printf "%s\"PC-%d\"", (NR > 1 ? "," : ""), $1 }')
  ps5=$(seq 1 20 | awk '{ printf "%s\"PS5-%d\"", (NR > 1 ? "," : ""), $1 }')
  sql <<SQL
BEGIN;
INSERT INTO device_configs (id, category, count, seats) VALUES
  ('year-pc', 'PC', 40, '[$pc]'), ('year-ps5', 'PS5', 20, '[$ps5]');
INSERT INTO pricing_configs (id, category, duration, price, person_count) VALUES
  ('year-pc-1', 'PC', '1 hour', '70', 1), ('year-pc-2', 'PC', '2 hours', '130', 1),
  ('year-pc-3', 'PC', '3 hours', '180', 1), ('year-ps5-1', 'PS5', '1 hour', '120', 1),
  ('year-ps5-2', 'PS5', '1 hour', '200', 2), ('year-ps5-3', 'PS5', '2 hours', '220', 1);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO food_items (id, name, price, cost_price, current_stock, min_stock_level, in_inventory, category,
  supplier, expiry_date)
SELECT 'food-' || i, 'Food item ' || i, CAST(20 + (i % 15) * 10 AS TEXT), CAST(10 + (i % 15) * 5 AS TEXT),
  CASE WHEN i % 8 = 0 THEN 3 ELSE 40 + i % 60 END, 10, 1,
  CASE WHEN i % 4 = 0 THEN 'made-to-order' ELSE 'trackable' END, 'Supplier ' || (i % 12),
  CASE WHEN i % 10 = 0 THEN strftime('%Y-%m-%d', 'now', '+' || (i % 90) || ' days') ELSE NULL END
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999),
t(i, s, d) AS (SELECT i, 7200 + (365 * 86400 - 7200) * i / 20000, 3600 + (i % 4) * 1800 FROM n)
INSERT INTO booking_history (id, booking_id, booking_code, group_id, group_code, category, seat_number, seat_name,
  customer_name, whatsapp_number, start_time, end_time, price, status, booking_type, payment_method,
  payment_status, last_payment_action, food_orders, created_at, archived_at)
SELECT 'year-h-' || i, 'year-b-' || (CASE WHEN i % 50 = 49 THEN i - 1 ELSE i END), 'BK-Y' || i,
  CASE WHEN i % 10 < 2 THEN 'GRP-Y' || (i / 10) END, CASE WHEN i % 10 < 2 THEN 'GRP-Y' || (i / 10) END,
  CASE WHEN i % 3 = 0 THEN 'PS5' ELSE 'PC' END,
  CASE WHEN i % 3 = 0 THEN (i % 20) + 1 ELSE (i % 40) + 1 END,
  CASE WHEN i % 3 = 0 THEN 'PS5-' || ((i % 20) + 1) ELSE 'PC-' || ((i % 40) + 1) END,
  'Customer ' || (i % 2500), '98765' || printf('%05d', i % 2500),
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds'),
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds', '+' || d || ' seconds'),
  CAST(70 + (i % 4) * 60 AS TEXT), 'completed', '["walk-in"]',
  CASE i % 4 WHEN 0 THEN 'cash' WHEN 1 THEN 'upi_online' WHEN 2 THEN 'card' ELSE 'split' END, 'paid',
  CASE WHEN i % 4 = 2 THEN '{"cardAmount":"170.00"}' ELSE 'null' END,
  CASE WHEN i % 5 = 0 THEN '[{"foodId":"food-' || (i % 300 + 1) || '","foodName":"Food item ' || (i % 300 + 1)
    || '","price":"40","quantity":' || (i % 3 + 1) || '}]' ELSE '[]' END,
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (s + 60) || ' seconds'),
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds', '+' || (d + 60) || ' seconds')
FROM t;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, whatsapp_number,
  start_time, end_time, price, status, booking_type, paused_remaining_time, food_orders, created_at)
SELECT 'year-live-' || i, 'BK-LIVE-' || i,
  CASE WHEN i <= 35 THEN 'PC' ELSE 'PS5' END, CASE WHEN i <= 35 THEN i ELSE i - 35 END,
  CASE WHEN i <= 35 THEN 'PC-' || i ELSE 'PS5-' || (i - 35) END, 'Live customer ' || i, '91234' || printf('%05d', i),
  CASE WHEN i > 45 THEN strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '+' || (i - 44) || ' hours')
    ELSE strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (10 + i) || ' minutes') END,
  CASE WHEN i > 45 THEN strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '+' || (i - 43) || ' hours')
    ELSE strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (10 + i) || ' minutes', '+' || (1 + i % 3) || ' hours') END,
  CAST(70 + (i % 3) * 60 AS TEXT), CASE WHEN i > 45 THEN 'upcoming' WHEN i > 40 THEN 'paused' ELSE 'running' END,
  CASE WHEN i > 45 THEN '["upcoming"]' ELSE '["walk-in"]' END,
  CASE WHEN i > 40 AND i <= 45 THEN 1800000 END,
  CASE WHEN i % 3 = 0 THEN '[{"foodId":"food-' || i || '","foodName":"Food item ' || i
    || '","price":"40","quantity":1}]' ELSE '[]' END,
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (11 + i) || ' minutes')
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999)
INSERT INTO expenses (id, category, description, amount, date, created_at)
SELECT 'year-e-' || i,
  CASE i % 6 WHEN 0 THEN 'Rent' WHEN 1 THEN 'Utilities (Electricity)' WHEN 2 THEN 'Food/Beverage Purchase'
    WHEN 3 THEN 'Staff Salary' WHEN 4 THEN 'Repairs' ELSE 'Supplies' END,
  'Expense ' || i, CAST(100 + (i % 50) * 37 AS TEXT),
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (i * 365 * 86400 / 5000 + 3600) || ' seconds'),
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (i * 365 * 86400 / 5000 + 3600) || ' seconds')
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 72999)
INSERT INTO activity_logs (id, user_id, username, user_role, action, entity_type, entity_id, details, created_at)
SELECT 'year-a-' || i, 'year-staff', 'staff1', 'staff',
  CASE i % 5 WHEN 0 THEN 'create' WHEN 1 THEN 'update' WHEN 2 THEN 'delete' WHEN 3 THEN 'login' ELSE 'logout' END,
  CASE i % 5 WHEN 3 THEN 'authentication' WHEN 4 THEN 'authentication' ELSE 'booking' END,
  'entity-' || i, 'Activity ' || i,
  strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (i * 432 + 60) || ' seconds')
FROM n;
CREATE TABLE IF NOT EXISTS inventory_reconciliations (migration_key TEXT PRIMARY KEY, status TEXT NOT NULL,
  completed_at TEXT, details TEXT NOT NULL);
INSERT OR REPLACE INTO inventory_reconciliations (migration_key, status, completed_at, details)
  VALUES ('legacy_food_orders_stock_backfill_v2', 'complete', strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-300 days'), '{}');
COMMIT;
SQL
}
