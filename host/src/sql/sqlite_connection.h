// One SQLite connection with its prepared-statement cache, and the running
// of a query (one or more statements) with bound values.
//
// A Connection is confined to one thread at a time: the pool's worker that
// owns it, or the thread running the migrations before the pool exists.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"

namespace korvinel::sql {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// "error returned from database: (code: N) message", with the extended
// result code the connection reports (so a UNIQUE violation shows 2067 and
// a syntax error 1).
Error database_error(sqlite3* db);

// What a query's rows become: dropped, JSON values, or one JSON text (the
// list of row objects, written while stepping; see row_encoder.h).
enum class RowsAs { none, values, json_text };

// What a query produced: the rows of every statement that returned rows, in
// order (in `rows` or `rows_text`, as asked), and the write counters.
struct QueryOutcome {
  nlohmann::json rows = nlohmann::json::array();
  std::string rows_text;
  std::int64_t rows_affected = 0;
  std::int64_t last_insert_id = 0;
};

class Connection {
 public:
  // Opens (creating if needed) the file and applies the per-connection
  // settings: foreign keys on, busy time-out, durable synchronous mode.
  static Result<std::unique_ptr<Connection>> open(const std::filesystem::path& file);

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs every statement of `query` in order with `values` bound to each
  // (see value_binding.h). When a statement fails, or the query ends with a
  // transaction still open, the transaction is rolled back so the connection
  // goes back to the pool clean; the error is answered.
  Result<QueryOutcome> run(std::string_view query, const nlohmann::json& values, RowsAs rows_as);

  // Runs SQL without values and without the statement cache (migrations,
  // pragmas). Does not roll back on failure: the caller owns the transaction.
  Result<void> exec(std::string_view sql);

  [[nodiscard]] sqlite3* raw() const { return db_.get(); }

  static constexpr int kBusyTimeoutMs = 5000;
  static constexpr std::size_t kStatementCacheSize = 64;

 private:
  explicit Connection(DatabaseHandle db) : db_(std::move(db)) {}

  struct CachedStatement {
    StatementHandle stmt;
    std::size_t end = 0;  // offset in the query just past this statement
  };
  struct CacheEntry {
    std::string query;
    std::vector<CachedStatement> statements;
    bool complete = false;  // every statement of the query is prepared
    // Length of the rows' JSON text the last time, reserved up front the
    // next time: a large result then grows without copies or new pages.
    std::size_t text_size_hint = 0;
  };

  CacheEntry& cache_entry(std::string_view query);
  Result<QueryOutcome> run_statements(CacheEntry& entry, const nlohmann::json& values, RowsAs rows_as);
  void roll_back_open_transaction();

  DatabaseHandle db_;
  std::list<CacheEntry> cache_;  // most recently used first
  std::unordered_map<std::string_view, std::list<CacheEntry>::iterator> cache_index_;
};

}  // namespace korvinel::sql
