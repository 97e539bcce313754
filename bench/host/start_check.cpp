// Start-check benchmark: the database preload (open, migrations already
// applied) of a database holding 100,000 archived bookings, with and
// without PRAGMA quick_check. Prints figures; it is not a test.
//
//   korvinel-bench-start-check [runs]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sql/migrations.h"
#include "sql/sql_bridge.h"

namespace {

using Clock = std::chrono::steady_clock;
using korvinel::sql::kDatabaseAddress;

// Fills a temporary database once, then times repeated preloads of that same file, each through a
// new bridge. The filling bridge and the timed ones take the same migration map, so the timed
// preloads find the schema in place. A failed fill returns 1 from main, while a failed timed
// preload ends the process inside preload_ms.
korvinel::sql::MigrationMap migrations() {
  return {{kDatabaseAddress, korvinel::sql::schema_migrations()}};
}

double preload_ms(const std::filesystem::path &dir, bool check) {
  korvinel::sql::SqlBridgeOptions options;
  options.check_at_preload = check;
  korvinel::sql::SqlBridge bridge(dir, migrations(), options);
  // The clock starts after the bridge is built and stops before close_all, so the figure covers
  // preload alone.
  const auto started = Clock::now();
  if (auto r = bridge.preload({kDatabaseAddress}); !r) {
    std::fprintf(stderr, "preload failed: %s\n", r.error().message.c_str());
    std::exit(1);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  bridge.close_all();
  return ms;
}

// Takes the list by value, so sorting leaves the caller's order alone. With the default 7 runs it
// returns index 3, the middle one; an even count gives the upper of the two middle values.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  const auto dir =
      std::filesystem::temp_directory_path() / "korvinel-bench-start-check";
  // Clears what a run that stopped early left behind; otherwise the fill would add its rows to the
  // old ones.
  std::filesystem::remove_all(dir);
  {
    korvinel::sql::SqlBridge bridge(dir, migrations());
    if (!bridge.preload({kDatabaseAddress}))
      return 1;
    // 100,000 history rows shaped like real archived bookings.
    const std::string fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
        "i < 100000) "
        "INSERT INTO booking_history (id, booking_id, booking_code, category, "
        "seat_number, seat_name, "
        "customer_name, whatsapp_number, start_time, end_time, price, status, "
        "booking_type, person_count, "
        "payment_method, payment_status, last_payment_action, food_orders, "
        "created_at, archived_at) "
        "SELECT lower(hex(randomblob(16))), lower(hex(randomblob(16))), "
        "printf('BK%08d', i), "
        "CASE i % 2 WHEN 0 THEN 'PC' ELSE 'PS5' END, i % 30 + 1, "
        "printf('PC-%d', i % 30 + 1), "
        "printf('Customer %d', i % 5000), printf('98%08d', i % 5000), "
        "strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-01', printf('+%d minutes', i "
        "* 7)), "
        "strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-01', printf('+%d minutes', i "
        "* 7 + 60)), '150.0', "
        "'completed', '[\"walk-in\"]', 1, 'cash', 'paid', "
        "'{\"cardAmount\":\"0\"}', "
        "'[{\"foodId\":\"f1\",\"foodName\":\"Cola\",\"price\":\"40\","
        "\"quantity\":2}]', "
        "strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-01', printf('+%d minutes', i "
        "* 7)), "
        "strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-01', printf('+%d minutes', i "
        "* 7 + 61)) FROM n";
    // Row i = 1, for example, is a PS5 booking at seat 2 that starts at 00:07, ends at 01:07 and
    // is archived at 01:08 on 2025-01-01.
    if (!bridge.execute({{"db", kDatabaseAddress}, {"query", fill}}))
      return 1;
    bridge.close_all();
  }
  const auto size_mb =
      static_cast<double>(std::filesystem::file_size(dir / "korvinel_pos.db")) /
      (1 << 20);
  std::vector<double> with_check, without_check;
  // The two variants alternate, so a slow spell on the machine tends to touch both lists rather
  // than one.
  for (int i = 0; i < runs; ++i) {
    without_check.push_back(preload_ms(dir, false));
    with_check.push_back(preload_ms(dir, true));
  }
  std::filesystem::remove_all(dir);
  std::printf("database preload, 100,000 archived bookings (%.1f MiB), median "
              "of %d runs, warm cache\n",
              size_mb, runs);
  std::printf("%-28s %10.1f ms\n", "without quick_check",
              median(without_check));
  std::printf("%-28s %10.1f ms\n", "with quick_check", median(with_check));
  // This is the difference between the two medians, not the median of the paired differences, so
  // noise can make it negative.
  std::printf("%-28s %10.1f ms\n", "cost of the check",
              median(with_check) - median(without_check));
  return 0;
}
