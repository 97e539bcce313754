/*
 * Brings a database up to the declared list of migrations and records each one in a ledger table.
 * apply_migrations() first creates the ledger if needed, then refuses to go on if a row is marked
 * failed or has a version the program does not know. After that it walks the list in version
 * order, compares the checksum of each recorded migration and hands the others to apply_one().
 * That function commits the SQL and its ledger row together, so the ledger and the schema cannot
 * disagree after a crash.
 */
#include "sql/migrator.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>

#include "sql/sha384.h"

namespace korvinel::sql {
namespace {

// The part of a ledger row that is compared later; its version is the key of the map.
struct Recorded {
  std::vector<std::uint8_t> checksum;
};

// Loads the whole ledger, failed rows included; apply_migrations() has already ruled those out.
Result<std::map<std::int64_t, Recorded>> read_ledger(Connection& connection) {
  sqlite3* db = connection.raw();
  const std::string sql =
      std::string("SELECT version, checksum FROM ") + kMigrationLedgerTable + " ORDER BY version";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return database_error(db);
  StatementHandle stmt(raw);
  std::map<std::int64_t, Recorded> recorded;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt.get(), 1));
    const int size = sqlite3_column_bytes(stmt.get(), 1);
    Recorded row;
    // SQLite returns a null pointer for an empty blob. The checksum then stays empty, and the size
    // test in apply_migrations() reports the migration as modified.
    if (data != nullptr) row.checksum.assign(data, data + size);
    recorded.emplace(sqlite3_column_int64(stmt.get(), 0), std::move(row));
  }
  // The loop also ends on an error such as a busy database. A partial ledger must not pass as
  // complete, or migrations already applied would run again.
  if (rc != SQLITE_DONE) return database_error(db);
  return recorded;
}

// Has three outcomes: an error if the query fails, an empty optional if no row is marked failed,
// otherwise the lowest failed version.
Result<std::optional<std::int64_t>> first_failed_version(Connection& connection) {
  sqlite3* db = connection.raw();
  const std::string sql = std::string("SELECT version FROM ") + kMigrationLedgerTable +
                          " WHERE success = false ORDER BY version LIMIT 1";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return database_error(db);
  StatementHandle stmt(raw);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) return std::optional<std::int64_t>(sqlite3_column_int64(stmt.get(), 0));
  if (rc != SQLITE_DONE) return database_error(db);
  return std::optional<std::int64_t>();
}

// Runs inside apply_one()'s transaction. The column is NOT NULL and the time is not known yet, so
// -1 stands in until record_execution_time() replaces it.
Result<void> insert_ledger_row(Connection& connection, const Migration& migration,
                               const Sha384Digest& checksum) {
  sqlite3* db = connection.raw();
  const std::string sql =
      std::string("INSERT INTO ") + kMigrationLedgerTable +
      " (version, description, success, checksum, execution_time) VALUES (?1, ?2, TRUE, ?3, -1)";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return database_error(db);
  StatementHandle stmt(raw);
  sqlite3_bind_int64(stmt.get(), 1, migration.version);
  sqlite3_bind_text64(stmt.get(), 2, migration.description.data(), migration.description.size(),
                      SQLITE_TRANSIENT, SQLITE_UTF8);
  sqlite3_bind_blob64(stmt.get(), 3, checksum.data(), checksum.size(), SQLITE_TRANSIENT);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) return database_error(db);
  return {};
}

// If no row has this version, the update changes nothing and still succeeds.
Result<void> record_execution_time(Connection& connection, std::int64_t version, std::int64_t nanoseconds) {
  sqlite3* db = connection.raw();
  const std::string sql =
      std::string("UPDATE ") + kMigrationLedgerTable + " SET execution_time = ?1 WHERE version = ?2";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return database_error(db);
  StatementHandle stmt(raw);
  sqlite3_bind_int64(stmt.get(), 1, nanoseconds);
  sqlite3_bind_int64(stmt.get(), 2, version);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) return database_error(db);
  return {};
}

Result<void> apply_one(Connection& connection, const Migration& migration, const Sha384Digest& checksum) {
  const auto started = std::chrono::steady_clock::now();
  // Autocommit is off only while a transaction is open. The test skips the rollback when BEGIN
  // itself failed or SQLite has already rolled back, where ROLLBACK would be an error.
  auto fail = [&](const Error& error) -> Result<void> {
    if (sqlite3_get_autocommit(connection.raw()) == 0) (void)connection.exec("ROLLBACK");
    return make_error("while executing migration " + std::to_string(migration.version) + ": " +
                      error.message);
  };
  // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
  // through the migration.
  if (auto r = connection.exec("BEGIN IMMEDIATE"); !r) return fail(r.error());
  if (auto r = connection.exec(migration.sql); !r) return fail(r.error());
  if (auto r = insert_ledger_row(connection, migration, checksum); !r) return fail(r.error());
  if (auto r = connection.exec("COMMIT"); !r) return fail(r.error());
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started)
          .count();
  // The migration is committed; a failure to write its time is still a
  // database error worth stopping for.
  if (auto r = record_execution_time(connection, migration.version, std::max<std::int64_t>(elapsed, 0)); !r) {
    // The row stays committed with -1 as its time; the next run finds a matching checksum and
    // moves on.
    return make_error("while executing migration " + std::to_string(migration.version) + ": " +
                      r.error().message);
  }
  return {};
}

}  // namespace

Result<void> apply_migrations(Connection& connection, const std::vector<Migration>& declared) {
  const std::string create_ledger = std::string("CREATE TABLE IF NOT EXISTS ") + kMigrationLedgerTable +
                                    " (\n"
                                    "    version BIGINT PRIMARY KEY,\n"
                                    "    description TEXT NOT NULL,\n"
                                    "    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
                                    "    success BOOLEAN NOT NULL,\n"
                                    "    checksum BLOB NOT NULL,\n"
                                    "    execution_time BIGINT NOT NULL\n"
                                    ");";
  if (auto r = connection.exec(create_ledger); !r) return r.error();

  // apply_one() never leaves such a row, as a failure rolls its row back too. One found here needs
  // a person to decide, so nothing is run.
  auto failed = first_failed_version(connection);
  if (!failed) return failed.error();
  if (failed->has_value()) {
    return make_error("migration " + std::to_string(**failed) +
                      " is partially applied; fix and remove row from `" + kMigrationLedgerTable + "` table");
  }

  auto recorded = read_ledger(connection);
  if (!recorded) return recorded.error();

  // Sorts pointers, leaving the caller's vector untouched and its SQL texts uncopied.
  std::vector<const Migration*> ordered;
  ordered.reserve(declared.size());
  for (const auto& m : declared) ordered.push_back(&m);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Migration* a, const Migration* b) { return a->version < b->version; });

  // Catches a database written by a newer program: with versions 1 to 24 declared and 25 in the
  // ledger, this stops before any migration runs.
  for (const auto& [version, row] : *recorded) {
    const bool known = std::any_of(ordered.begin(), ordered.end(),
                                   [v = version](const Migration* m) { return m->version == v; });
    if (!known) {
      return make_error("migration " + std::to_string(version) +
                        " was previously applied but is missing in the resolved migrations");
    }
  }

  for (const Migration* migration : ordered) {
    const Sha384Digest checksum = sha384(migration->sql);
    if (auto it = recorded->find(migration->version); it != recorded->end()) {
      const auto& stored = it->second.checksum;
      // The sizes are compared first because memcmp reads the full 48 bytes of a SHA-384 digest
      // from both sides.
      if (stored.size() == checksum.size() &&
          std::memcmp(stored.data(), checksum.data(), checksum.size()) == 0) {
        continue;
      }
      return make_error("migration " + std::to_string(migration->version) +
                        " was previously applied but has been modified");
    }
    // Stops at the first failure but keeps what was committed before: if 23 fails, 1 to 22 stay
    // and the next run starts again at 23.
    if (auto r = apply_one(connection, *migration, checksum); !r) return r;
  }
  return {};
}

}  // namespace korvinel::sql
