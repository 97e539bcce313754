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
# test build serves a probe page from the program's origin that writes it,
# then the window is closed so the storage reaches the disk.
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
</script>
EOF
  KORVINEL_TEST_PROBE_PAGE=$work/seed_session.html "$test_build" >"$work/seed.out" 2>&1 &
  local pid=$!
  read -r window _ < <("$x_window" find "$title" 30) || true
  sleep 2
  [ -n "${window:-}" ] && "$x_window" close "$window"
  wait "$pid" || true
}

