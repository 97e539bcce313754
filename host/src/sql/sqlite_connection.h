// One SQLite connection with its prepared-statement cache, and the running
// of a query (one or more statements) with bound values.
//
// A Connection is confined to one thread at a time: the pool's worker that
// owns it, or the thread running the migrations before the pool exists.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "sql/row_encoder.h"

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
// a syntax error 1). A full disk reads "The disk is full" whichever path
// found it (SQLITE_FULL, or an I/O error whose cause was no space left).
Error database_error(sqlite3* db);

inline constexpr const char* kDiskFullText = "The disk is full";

// What every connection allows a query: how long one statement may run
// before it is interrupted, and how long a query text may be and still be
// kept in the statement cache.
struct ConnectionLimits {
  std::chrono::milliseconds statement_time{30000};
  std::size_t cached_query_bytes = 64 * 1024;
};

// What a query's rows become: dropped, JSON values, or one JSON text
// written while stepping (see row_encoder.h): the list of row objects, or
// the array layout {"rows": [[values], ...], "columns": [names]}, whose
// columns are those of the statements that returned rows (all the same,
// else the query fails), or, when none did, of the first that has columns;
// or the same rows in the column layout (column_encoder.h).
enum class RowsAs { none, values, json_text, json_arrays, json_columns };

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
  // settings: foreign keys on, busy time-out, durable synchronous mode, the
  // statement time limit, SQLite's defensive mode with the fts3_tokenizer()
  // function off, and an authorizer that keeps every query to this one file
  // (no ATTACH, DETACH, VACUUM INTO, temporary-folder pragmas, extension
  // loading or fts3_tokenizer()) and keeps run()'s queries to reading the
  // pragmas table_info and page_size and from creating temporary tables,
  // views, triggers and indexes (exec() is the host's own and may do both).
  // A file that can only be opened read-only fails.
  static Result<std::unique_ptr<Connection>> open(const std::filesystem::path& file,
                                                  ConnectionLimits limits = {});
  ~Connection();

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs every statement of `query` in order with `values` bound to each
  // (see value_binding.h). When a statement fails, or the query ends with a
  // transaction still open, the transaction is rolled back so the connection
  // goes back to the pool clean; the error is answered.
  // `time_columns` names the columns whose time texts the column layout
  // sends as numbers (column_encoder.h); a name the query's columns lack
  // fails the query. Only RowsAs::json_columns takes any. With
  // `time_steps` they go as steps (column_encoder.h).
  Result<QueryOutcome> run(std::string_view query, const nlohmann::json& values, RowsAs rows_as,
                           std::span<const std::string> time_columns = {}, bool time_steps = false);

  // Runs SQL without values and without the statement cache (migrations,
  // pragmas). Does not roll back on failure: the caller owns the transaction.
  Result<void> exec(std::string_view sql);

  [[nodiscard]] sqlite3* raw() const { return db_.get(); }

  // Interrupts the statement running now and makes every later run() fail
  // at once: the program is closing. Any thread; the connection must stay
  // open until the call returns.
  void stop();

  static constexpr int kBusyTimeoutMs = 5000;
  static constexpr std::size_t kStatementCacheSize = 64;

 private:
  Connection(DatabaseHandle db, ConnectionLimits limits) : db_(std::move(db)), limits_(limits) {}

  static int authorize(void* self, int action, const char* a, const char* b, const char* c, const char* d);
  static int on_progress(void* self);
  static int on_busy(void* self, int count);
  // The error of a failed prepare or step, in the words of what stopped it
  // (the authorizer, the time limit, the closing program) or SQLite's own.
  Error statement_error();

  struct CachedStatement {
    StatementHandle stmt;
    std::size_t end = 0;  // offset in the query just past this statement
    // The row objects' keys, kept from run to run until SQLite prepares the
    // statement again; made on the first run that writes row objects.
    std::optional<RowEncoder> encoder;
    int encoder_prepares = 0;  // RowEncoder::prepare_count when it was made
  };

  // The statement's row-object encoder, made anew when SQLite has prepared
  // the statement again since. Call after the first step, when a statement
  // prepared again for a changed schema has its new columns.
  static const RowEncoder& row_encoder(CachedStatement& cached);
  struct CacheEntry {
    std::string query;
    std::vector<CachedStatement> statements;
    bool complete = false;  // every statement of the query is prepared
    // Length of the rows' JSON text the last time, reserved up front the
    // next time: a large result then grows without copies or new pages.
    std::size_t text_size_hint = 0;
  };

  CacheEntry& cache_entry(std::string_view query);
  Result<QueryOutcome> run_statements(CacheEntry& entry, const nlohmann::json& values, RowsAs rows_as,
                                      std::span<const std::string> time_columns, bool time_steps);
  void roll_back_open_transaction();

  DatabaseHandle db_;
  ConnectionLimits limits_;
  std::atomic<bool> stopped_{false};
  // When the statement being stepped must end; max() outside run().
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  bool timed_out_ = false;
  bool page_query_ = false;  // inside run(): a query of the page's
  std::string refusal_;      // why the authorizer refused the last statement
  std::chrono::steady_clock::time_point busy_since_;
  std::list<CacheEntry> cache_;  // most recently used first
  std::unordered_map<std::string_view, std::list<CacheEntry>::iterator> cache_index_;
};

}  // namespace korvinel::sql
