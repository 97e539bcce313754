#include "sql/sqlite_connection.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <thread>
#include <utility>

#include "sql/column_encoder.h"
#include "sql/row_encoder.h"
#include "sql/value_binding.h"

namespace korvinel::sql {
namespace {

// Clears a statement's state when it goes back to the cache, so a finished
// read never pins a WAL snapshot and no old value leaks into the next run.
struct StatementReset {
  sqlite3_stmt* stmt;
  ~StatementReset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// For each column of `stmt`, whether its name is among `names`.
std::vector<bool> named_columns(sqlite3_stmt* stmt, std::span<const std::string> names) {
  const int count = sqlite3_column_count(stmt);
  std::vector<bool> named(static_cast<std::size_t>(count), false);
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    named[static_cast<std::size_t>(i)] =
        name != nullptr && std::find(names.begin(), names.end(), std::string_view(name)) != names.end();
  }
  return named;
}

// Every name asked for as a time column must be one of the answer's
// columns (`columns_text`, their JSON list): a misspelt one would otherwise
// quietly send that column's times as text.
Result<void> check_time_columns(const std::string& columns_text, std::span<const std::string> names) {
  if (names.empty()) return {};
  const auto columns = nlohmann::json::parse(columns_text.empty() ? "[]" : columns_text);
  for (const std::string& name : names) {
    if (std::find(columns.begin(), columns.end(), name) == columns.end()) {
      return make_error("the time column \"" + name + "\" is not among the columns the query returns");
    }
  }
  return {};
}

bool only_blank_left(std::string_view rest) {
  for (char c : rest) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != ';') return false;
  }
  return true;
}

}  // namespace

namespace {

Error coded_error(int code, const std::string& text) {
  return make_error("error returned from database: (code: " + std::to_string(code) + ") " + text);
}

bool is_disk_full(sqlite3* db, int code) {
  if ((code & 0xFF) == SQLITE_FULL) return true;
  const int cause = sqlite3_system_errno(db);
  return (code & 0xFF) == SQLITE_IOERR && (cause == ENOSPC || cause == EDQUOT);
}

std::string duration_text(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " seconds";
  return std::to_string(limit.count()) + " ms";
}

// A temporary object lives on the one pooled connection that made it and
// hides the database's own table of that name from every later query there
// (until the program closes, when its rows are gone).
constexpr const char* kTemporaryObjectRefusal =
    "a query may not create a temporary table, view, trigger or index (it would stay on one pooled "
    "connection and hide the database's own)";

bool same_name(const char* name, const char* expected) {
  return name != nullptr && sqlite3_stricmp(name, expected) == 0;
}

// The pragmas a page query may run: reading a table's columns (how the
// page checks its own schema additions), and reading the page size, which
// SQLite's full-text and r-tree tables do for themselves. Every other pragma
// either sets something that would stay on the pooled connection for every
// later query, or does work the host owns (a checkpoint, an integrity check,
// upkeep) and that the page never asks for.
bool page_may_run_pragma(const char* name, const char* argument) {
  return same_name(name, "table_info") || (same_name(name, "page_size") && argument == nullptr);
}

// Whether the action makes a temporary table, view, trigger, index or
// virtual table. Every one of them is written into the temporary schema's
// own table, which also catches "CREATE TRIGGER temp.name ON main_table",
// which SQLite reports as an ordinary trigger of the table's database.
bool creates_temporary_object(int action, const char* a, const char* database) {
  switch (action) {
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_INDEX:
      return true;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VTABLE:
      return same_name(database, "temp");
    case SQLITE_INSERT:
      return same_name(a, "sqlite_temp_master") ||
             (same_name(database, "temp") && same_name(a, "sqlite_master"));
    default:
      return false;
  }
}

}  // namespace

Error database_error(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  if (is_disk_full(db, code)) return coded_error(code, kDiskFullText);
  const char* message = sqlite3_errmsg(db);
  return coded_error(code, to_valid_utf8(message == nullptr ? "unknown error" : message));
}

Result<std::unique_ptr<Connection>> Connection::open(const std::filesystem::path& file,
                                                     ConnectionLimits limits) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  DatabaseHandle db(raw);
  if (rc != SQLITE_OK) {
    if (!db) return coded_error(rc, "out of memory");
    return database_error(db.get());
  }
  // SQLite quietly opens a file it may not write read-only; every save
  // would then fail, so refuse it here, naming the file.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return make_error("the database file " + file.string() +
                      " cannot be written (check its permissions and those of its folder)");
  }
  sqlite3_extended_result_codes(db.get(), 1);
  // Extension loading stays off, through the C interface and load_extension()
  // alike; the authorizer below refuses the function too.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  // The two-argument fts3_tokenizer() registers a tokenizer from a pointer
  // the caller gives, which SQLite then calls: native code chosen by the
  // query. Off, and the authorizer refuses the function in any form.
  // Defensive mode refuses what only corrupts a database (writable_schema,
  // writes to the full-text index's own tables, journal_mode = OFF).
  if (sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr) != SQLITE_OK ||
      sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK) {
    return make_error("the database file " + file.string() + " could not be opened safely (" +
                      std::string(sqlite3_errmsg(db.get())) + ")");
  }
  // Only VACUUM's own temporary database may ever be attached.
  sqlite3_limit(db.get(), SQLITE_LIMIT_ATTACHED, 1);
  std::unique_ptr<Connection> connection(new Connection(std::move(db), limits));
  sqlite3* handle = connection->raw();
  sqlite3_busy_handler(handle, on_busy, connection.get());
  sqlite3_progress_handler(handle, 1000, on_progress, connection.get());
  sqlite3_set_authorizer(handle, authorize, connection.get());
  // FULL keeps each commit durable across a power cut, in WAL mode too.
  if (auto r = connection->exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;"); !r) return r.error();
  return connection;
}

Connection::~Connection() {
  // The callbacks point at this object; the handle closes after them.
  if (db_) {
    sqlite3_set_authorizer(db_.get(), nullptr, nullptr);
    sqlite3_progress_handler(db_.get(), 0, nullptr, nullptr);
    sqlite3_busy_handler(db_.get(), nullptr, nullptr);
  }
}

void Connection::stop() {
  stopped_.store(true);
  sqlite3_interrupt(db_.get());
}

int Connection::authorize(void* self, int action, const char* a, const char* b, const char* database,
                          const char*) {
  auto* connection = static_cast<Connection*>(self);
  const char* refusal = nullptr;
  switch (action) {
    case SQLITE_ATTACH:
      // Plain VACUUM attaches a temporary database with an empty name; any
      // other name (or one given as a parameter) is another file.
      if (a == nullptr || *a != '\0') {
        refusal = "a query may not open or write another database file (ATTACH, VACUUM INTO)";
      }
      break;
    case SQLITE_DETACH:
      refusal = "a query may not detach a database";
      break;
    case SQLITE_PRAGMA:
      if (same_name(a, "temp_store_directory") || same_name(a, "data_store_directory")) {
        refusal = "a query may not move SQLite's files to another folder";
      } else if (connection->page_query_ && !page_may_run_pragma(a, b)) {
        // The host's own settings (WAL, synchronous FULL, foreign keys on,
        // its limits) hold for every query, and its checkpoints run when
        // SQLite decides, never in the middle of the page's writes.
        refusal = "a query may not run this pragma (only table_info and page_size may be read)";
      }
      break;
    case SQLITE_FUNCTION:
      if (same_name(b, "load_extension")) refusal = "a query may not load SQLite extensions";
      if (same_name(b, "fts3_tokenizer"))
        refusal = "a query may not register or look up full-text tokenizers";
      break;
    default:
      break;
  }
  if (refusal == nullptr && connection->page_query_ && creates_temporary_object(action, a, database)) {
    refusal = kTemporaryObjectRefusal;
  }
  if (refusal == nullptr) return SQLITE_OK;
  connection->refusal_ = refusal;
  return SQLITE_DENY;
}

int Connection::on_progress(void* self) {
  auto* connection = static_cast<Connection*>(self);
  if (connection->stopped_.load(std::memory_order_relaxed)) return 1;
  if (std::chrono::steady_clock::now() >= connection->deadline_) {
    connection->timed_out_ = true;
    return 1;
  }
  return 0;
}

int Connection::on_busy(void* self, int count) {
  auto* connection = static_cast<Connection*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) connection->busy_since_ = now;
  if (connection->stopped_.load()) return 0;
  if (now - connection->busy_since_ >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(count + 1, 20)));
  return 1;
}

Error Connection::statement_error() {
  const int code = sqlite3_extended_errcode(db_.get());
  std::string reason;
  // A refused statement fails to prepare with SQLITE_AUTH, or SQLITE_ERROR
  // for a refused function.
  if (!refusal_.empty() && ((code & 0xFF) == SQLITE_AUTH || (code & 0xFF) == SQLITE_ERROR)) {
    reason = "not authorized: " + refusal_;
  } else if ((code & 0xFF) == SQLITE_INTERRUPT && stopped_.load()) {
    reason = "the query was stopped because the program is closing";
  } else if ((code & 0xFF) == SQLITE_INTERRUPT && timed_out_) {
    reason = "the query ran longer than " + duration_text(limits_.statement_time) + " and was stopped";
  }
  refusal_.clear();
  if (reason.empty()) return database_error(db_.get());
  return coded_error(code, reason);
}

Result<void> Connection::exec(std::string_view sql) {
  const char* cursor = sql.data();
  const char* end = sql.data() + sql.size();
  while (cursor < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_.get(), cursor, static_cast<int>(end - cursor), &raw, &tail) != SQLITE_OK) {
      return statement_error();
    }
    StatementHandle stmt(raw);
    cursor = tail;
    if (!stmt) continue;  // blank or comment-only text
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE) return statement_error();
  }
  return {};
}

Connection::CacheEntry& Connection::cache_entry(std::string_view query) {
  if (auto it = cache_index_.find(query); it != cache_index_.end()) {
    cache_.splice(cache_.begin(), cache_, it->second);
    return cache_.front();
  }
  if (cache_.size() >= kStatementCacheSize) {
    cache_index_.erase(cache_.back().query);
    cache_.pop_back();
  }
  cache_.push_front(CacheEntry{std::string(query), {}, false});
  cache_index_.emplace(cache_.front().query, cache_.begin());
  return cache_.front();
}

Result<QueryOutcome> Connection::run(std::string_view query, const nlohmann::json& values, RowsAs rows_as,
                                     std::span<const std::string> time_columns, bool time_steps) {
  if (stopped_.load())
    return coded_error(SQLITE_INTERRUPT, "the query was not run because the program is closing");
  page_query_ = true;
  struct PageQueryEnd {
    bool& flag;
    ~PageQueryEnd() { flag = false; }
  } page_query_end{page_query_};
  // A very long query text is prepared for this run only: kept in the
  // cache, it and its statements would hold their size for good.
  std::optional<CacheEntry> uncached;
  if (query.size() > limits_.cached_query_bytes) uncached.emplace(CacheEntry{std::string(query), {}, false});
  Result<QueryOutcome> outcome =
      run_statements(uncached ? *uncached : cache_entry(query), values, rows_as, time_columns, time_steps);
  deadline_ = std::chrono::steady_clock::time_point::max();
  if (sqlite3_get_autocommit(db_.get()) == 0) {
    // Either a statement failed inside a transaction this query opened
    // ("BEGIN; ...; COMMIT;"), or the query left one open by mistake.
    // Both must be undone before the connection serves anyone else.
    roll_back_open_transaction();
    if (outcome) {
      return make_error(
          "the query left a transaction open; it was rolled back (end a BEGIN with COMMIT in the same "
          "query)");
    }
  }
  return outcome;
}

const RowEncoder& Connection::row_encoder(CachedStatement& cached) {
  const int prepares = RowEncoder::prepare_count(cached.stmt.get());
  if (!cached.encoder || cached.encoder_prepares != prepares) {
    cached.encoder.emplace(cached.stmt.get());
    cached.encoder_prepares = prepares;
  }
  return *cached.encoder;
}

Result<QueryOutcome> Connection::run_statements(CacheEntry& entry, const nlohmann::json& values,
                                                RowsAs rows_as, std::span<const std::string> time_columns,
                                                bool time_steps) {
  QueryOutcome outcome;
  const bool as_columns = rows_as == RowsAs::json_columns;
  // Both layouts that write the names once.
  const bool as_arrays = rows_as == RowsAs::json_arrays || as_columns;
  const bool as_text = rows_as == RowsAs::json_text || as_arrays;
  constexpr std::string_view kArraysHead = "{\"rows\":[";
  if (as_text) {
    outcome.rows_text.reserve(std::max<std::size_t>(entry.text_size_hint, 64));
    if (!as_columns) outcome.rows_text.append(rows_as == RowsAs::json_arrays ? kArraysHead : "[");
  }
  ColumnEncoder column_encoder;
  std::size_t column_count = 0;
  // The array layout's column names, and whether they came from a statement
  // that returned rows.
  std::string columns_text;
  bool columns_from_rows = false;
  std::size_t next_positional = 0;
  std::size_t offset = 0;
  const std::string& query = entry.query;
  for (std::size_t index = 0;; ++index) {
    if (index == entry.statements.size()) {
      if (entry.complete) break;
      if (only_blank_left(std::string_view(query).substr(offset))) {
        entry.complete = true;
        break;
      }
      // Prepared only when reached, so a statement may use what an earlier
      // one of the same query created.
      sqlite3_stmt* raw = nullptr;
      const char* tail = nullptr;
      const char* start = query.data() + offset;
      if (sqlite3_prepare_v2(db_.get(), start, static_cast<int>(query.size() - offset), &raw, &tail) !=
          SQLITE_OK) {
        return statement_error();
      }
      const auto end = static_cast<std::size_t>(tail - query.data());
      if (raw == nullptr) {  // only comments left
        entry.complete = true;
        break;
      }
      entry.statements.push_back(CachedStatement{StatementHandle(raw), end, std::nullopt, 0});
    }
    CachedStatement& cached = entry.statements[index];
    offset = cached.end;
    sqlite3_stmt* stmt = cached.stmt.get();
    StatementReset reset{stmt};
    if (auto bound = bind_values(stmt, values, next_positional); !bound) return bound.error();

    const sqlite3_int64 total_before = sqlite3_total_changes64(db_.get());
    deadline_ = std::chrono::steady_clock::now() + limits_.statement_time;
    timed_out_ = false;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && rows_as == RowsAs::json_text) {
      const RowEncoder& encoder = row_encoder(cached);
      while (rc == SQLITE_ROW) {
        if (outcome.rows_text.size() > 1) outcome.rows_text.push_back(',');
        encoder.append_row(outcome.rows_text);
        rc = sqlite3_step(stmt);
      }
    }
    if (as_arrays && (rc == SQLITE_ROW || rc == SQLITE_DONE) && sqlite3_column_count(stmt) > 0) {
      std::string names;
      RowEncoder::append_column_names(names, stmt);
      if (rc == SQLITE_ROW) {
        if (!columns_from_rows) {
          columns_text = std::move(names);
          columns_from_rows = true;
        } else if (names != columns_text) {
          return make_error(
              "the statements of the query return different columns, which one list of rows cannot hold");
        }
        column_count = static_cast<std::size_t>(sqlite3_column_count(stmt));
        if (as_columns) {
          if (!time_columns.empty() && column_encoder.count() == 0) {
            column_encoder.set_time_columns(named_columns(stmt, time_columns), time_steps);
          }
          while (rc == SQLITE_ROW) {
            column_encoder.add_row(stmt);
            rc = sqlite3_step(stmt);
          }
        } else {
          while (rc == SQLITE_ROW) {
            if (outcome.rows_text.size() > kArraysHead.size()) outcome.rows_text.push_back(',');
            RowEncoder::append_values(outcome.rows_text, stmt);
            rc = sqlite3_step(stmt);
          }
        }
      } else if (columns_text.empty()) {
        columns_text = std::move(names);
        column_count = static_cast<std::size_t>(sqlite3_column_count(stmt));
      }
    }
    while (rc == SQLITE_ROW) {
      if (rows_as == RowsAs::values) outcome.rows.push_back(decode_row(stmt));
      rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) return statement_error();
    // sqlite3_changes keeps the count of the last write, so only count it
    // when this statement changed something.
    if (sqlite3_total_changes64(db_.get()) != total_before)
      outcome.rows_affected += sqlite3_changes64(db_.get());
  }
  outcome.last_insert_id = sqlite3_last_insert_rowid(db_.get());
  if (as_columns) {
    if (auto known = check_time_columns(columns_text, time_columns); !known) return known.error();
    // Asked for, "times" is in the answer, rows or none.
    if (!time_columns.empty() && column_encoder.count() == 0) column_encoder.set_time_columns({}, time_steps);
    column_encoder.append_answer(outcome.rows_text, columns_text, column_count);
    entry.text_size_hint = outcome.rows_text.size() + outcome.rows_text.size() / 8;
  } else if (as_text) {
    outcome.rows_text.push_back(']');
    if (as_arrays) {
      outcome.rows_text.append(",\"columns\":").append(columns_text.empty() ? "[]" : columns_text);
      outcome.rows_text.push_back('}');
    }
    // A little over, so the same rows plus a few fit the next time.
    entry.text_size_hint = outcome.rows_text.size() + outcome.rows_text.size() / 8;
  }
  return outcome;
}

void Connection::roll_back_open_transaction() {
  // Reset every cached statement first: a pending read would otherwise keep
  // the rollback from releasing its locks.
  for (auto& entry : cache_) {
    for (auto& cached : entry.statements) sqlite3_reset(cached.stmt.get());
  }
  (void)exec("ROLLBACK");
}

}  // namespace korvinel::sql
