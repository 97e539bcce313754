// Cost of the SQL bridge over SQLite itself, on one file in one run.
//
// The same point select and single-row insert go three ways:
//   floor   - straight on the SQLite C API, one prepared statement reused,
//             on a connection with the bridge's settings;
//   bridge  - SqlBridge::select/execute in process (binding, decoding,
//             pool hand-off, JSON values);
//   driver  - korvinel-sql-driver's JSON-lines protocol over pipes, one
//             request in flight at a time (what the page's tests pay).
// A third figure reads a whole 2,000-row table of booking-like rows (text,
// integers, reals and NULLs) the same three ways: what whole-history reads
// pay to move rows across the bridge. The driver's figure includes writing
// and reading the reply line, not parsing it; the bridge's is the select's
// text form (the rows written as JSON text), which the window sends on.
// Prints microseconds per operation and each way's ratio to the floor.
//
// Usage: korvinel-sql-bench [--driver <path>] [--selects N] [--inserts N]
//                           [--scans N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "sql/driver_process.h"
#include "sql/sql_bridge.h"
#include "sql/sqlite_connection.h"
#include "sql/test_support.h"

namespace {

using korvinel::sql::testing::Driver;
using korvinel::sql::testing::TempDir;
using nlohmann::json;

constexpr const char* kDb = "sqlite:bench.db";
constexpr int kSeedRows = 1000;
constexpr const char* kSelect = "SELECT id, name, price, stock FROM items WHERE id = $1";
constexpr const char* kInsert = "INSERT INTO log (name, price) VALUES ($1, $2)";
constexpr int kScanRows = 2000;
constexpr const char* kScan = "SELECT * FROM visits ORDER BY id";
constexpr const char* kScanSeed =
    "CREATE TABLE visits (id INTEGER PRIMARY KEY, customer_name TEXT, phone TEXT, device_type TEXT, "
    "device_number INTEGER, start_time TEXT, end_time TEXT, duration INTEGER, amount REAL, paid INTEGER, "
    "status TEXT, notes TEXT, created_at TEXT, discount REAL);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
    "INSERT INTO visits SELECT i, 'Customer ' || i, '98450' || (10000 + i), 'PC', i % 12 + 1, "
    "'2026-12-15 10:' || (i % 60) || ':00', '2026-12-15 11:' || (i % 60) || ':00', 60, i * 1.25, i % 2, "
    "'completed', CASE WHEN i % 3 = 0 THEN NULL ELSE 'note \"' || i || '\"' END, "
    "'2026-12-15T10:00:00.000Z', i / 7.0 FROM n;";

double micros_per_op(int count, const std::function<bool(int)>& op) {
  for (int i = 0; i < std::min(count / 10, 200); ++i) {
    if (!op(i)) return -1;  // warm caches and the statement cache
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    if (!op(i)) return -1;
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::micro>(elapsed).count() / count;
}

void report(const char* what, double floor, double bridge, double driver) {
  std::printf(
      "%-12s floor %8.2f us   bridge %8.2f us (%5.2fx)   driver %8.2f "
      "us (%5.2fx)\n",
      what, floor, bridge, bridge / floor, driver, driver / floor);
}

}  // namespace

int main(int argc, char** argv) {
  std::string driver_path = KORVINEL_SQL_DRIVER_PATH;
  int selects = 20000;
  int inserts = 2000;
  int scans = 100;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--driver") == 0) driver_path = argv[i + 1];
    if (std::strcmp(argv[i], "--selects") == 0) selects = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--inserts") == 0) inserts = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--scans") == 0) scans = std::atoi(argv[i + 1]);
  }

  TempDir dir;
  korvinel::sql::SqlBridge bridge(dir.path(), {});
  if (!bridge.preload({kDb})) return 1;
  auto seeded = bridge.execute({{"db", kDb},
                                {"query",
                                 "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, price "
                                 "TEXT NOT NULL, stock INTEGER);"
                                 "CREATE TABLE log (id INTEGER PRIMARY KEY, name TEXT, price TEXT);"
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                 "i < 1000) "
                                 "INSERT INTO items SELECT i, 'item ' || i, i * 10 || '.0', i % 50 FROM "
                                 "n;" +
                                     std::string(kScanSeed)}});
  if (!seeded) {
    std::fprintf(stderr, "%s\n", seeded.error().message.c_str());
    return 1;
  }

  // Floor: the C API on its own connection with the same settings.
  auto opened = korvinel::sql::Connection::open(dir.path() / "bench.db");
  if (!opened) return 1;
  sqlite3* db = (*opened)->raw();
  sqlite3_stmt* select_stmt = nullptr;
  sqlite3_stmt* insert_stmt = nullptr;
  sqlite3_prepare_v2(db, kSelect, -1, &select_stmt, nullptr);
  sqlite3_prepare_v2(db, kInsert, -1, &insert_stmt, nullptr);
  sqlite3_stmt* scan_stmt = nullptr;
  sqlite3_prepare_v2(db, kScan, -1, &scan_stmt, nullptr);
  korvinel::sql::StatementHandle select_owner(select_stmt), insert_owner(insert_stmt), scan_owner(scan_stmt);
  auto floor_select_op = [&](int i) {
    sqlite3_bind_double(select_stmt, 1, 1 + i % kSeedRows);
    int rows = 0;
    while (sqlite3_step(select_stmt) == SQLITE_ROW) {
      // Read every column, as the bridge does.
      for (int c = 0; c < 4; ++c) (void)sqlite3_column_text(select_stmt, c);
      ++rows;
    }
    sqlite3_reset(select_stmt);
    return rows == 1;
  };
  auto floor_insert_op = [&](int i) {
    const std::string name = "floor " + std::to_string(i);
    sqlite3_bind_text(insert_stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert_stmt, 2, 25);
    const bool ok = sqlite3_step(insert_stmt) == SQLITE_DONE;
    sqlite3_reset(insert_stmt);
    return ok;
  };
  auto floor_scan_op = [&](int) {
    int rows = 0;
    const int columns = sqlite3_column_count(scan_stmt);
    while (sqlite3_step(scan_stmt) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) (void)sqlite3_column_text(scan_stmt, c);
      ++rows;
    }
    sqlite3_reset(scan_stmt);
    return rows == kScanRows;
  };

  auto bridge_select_op = [&](int i) {
    auto rows = bridge.select({{"db", kDb}, {"query", kSelect}, {"values", {1 + i % kSeedRows}}});
    return rows.ok() && rows->size() == 1;
  };
  auto bridge_insert_op = [&](int i) {
    return bridge.execute({{"db", kDb}, {"query", kInsert}, {"values", {"bridge " + std::to_string(i), 25}}})
        .ok();
  };
  auto bridge_scan_op = [&](int) {
    // The text form, as the window's command path runs it.
    auto rows = bridge.select_text({{"db", kDb}, {"query", kScan}});
    return rows.ok() && rows->size() > 1000;
  };

  Driver driver(driver_path, {"--data-dir", dir.path().string()});
  int next_id = 1;
  auto call = [&](const std::string& cmd, const json& args) {
    const int id = next_id++;
    driver.send(json{{"id", id}, {"cmd", cmd}, {"args", args}});
    const json answer = json::parse(driver.read_line(), nullptr, false);
    return answer.is_object() && answer.value("id", -1) == id && answer.value("ok", false);
  };
  if (!call("plugin:sql|load", {{"db", kDb}})) {
    std::fprintf(stderr, "driver did not load %s\n", kDb);
    return 1;
  }
  auto driver_select_op = [&](int i) {
    return call("plugin:sql|select", {{"db", kDb}, {"query", kSelect}, {"values", {1 + i % kSeedRows}}});
  };
  auto driver_insert_op = [&](int i) {
    return call("plugin:sql|execute",
                {{"db", kDb}, {"query", kInsert}, {"values", {"driver " + std::to_string(i), 25}}});
  };
  auto driver_scan_op = [&](int) {
    const int id = next_id++;
    driver.send(json{{"id", id}, {"cmd", "plugin:sql|select"}, {"args", {{"db", kDb}, {"query", kScan}}}});
    const std::string line = driver.read_line();
    return line.size() > 1000 && line.find("\"ok\":true") != std::string::npos;
  };

  // The three ways take turns, and each keeps its best round, so a busy
  // machine skews the ratios less.
  constexpr int kRounds = 5;
  constexpr int kFigures = 9;
  double best[kFigures] = {1e18, 1e18, 1e18, 1e18, 1e18, 1e18, 1e18, 1e18, 1e18};
  for (int round = 0; round < kRounds; ++round) {
    const double figures[kFigures] = {micros_per_op(selects / kRounds, floor_select_op),
                                      micros_per_op(selects / kRounds, bridge_select_op),
                                      micros_per_op(selects / kRounds, driver_select_op),
                                      micros_per_op(inserts / kRounds, floor_insert_op),
                                      micros_per_op(inserts / kRounds, bridge_insert_op),
                                      micros_per_op(inserts / kRounds, driver_insert_op),
                                      micros_per_op(scans / kRounds, floor_scan_op),
                                      micros_per_op(scans / kRounds, bridge_scan_op),
                                      micros_per_op(scans / kRounds, driver_scan_op)};
    for (int k = 0; k < kFigures; ++k) {
      if (figures[k] < 0) {
        std::fprintf(stderr, "an operation failed\n");
        return 1;
      }
      best[k] = std::min(best[k], figures[k]);
    }
  }
  driver.wait();

  std::printf(
      "SQLite %s, %d point selects, %d single-row inserts (WAL, synchronous FULL), best of %d rounds\n",
      sqlite3_libversion(), selects, inserts, kRounds);
  report("point select", best[0], best[1], best[2]);
  report("insert", best[3], best[4], best[5]);
  report("2000 rows", best[6], best[7], best[8]);
  return 0;
}
