#include "sql/sqlite_connection.h"

#include <algorithm>
#include <utility>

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

bool only_blank_left(std::string_view rest) {
  for (char c : rest) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != ';') return false;
  }
  return true;
}

}  // namespace

Error database_error(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  const char* message = sqlite3_errmsg(db);
  return make_error("error returned from database: (code: " + std::to_string(code) + ") " +
                    to_valid_utf8(message == nullptr ? "unknown error" : message));
}

Result<std::unique_ptr<Connection>> Connection::open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  DatabaseHandle db(raw);
  if (rc != SQLITE_OK) {
    if (!db)
      return make_error("error returned from database: (code: " + std::to_string(rc) + ") out of memory");
    return database_error(db.get());
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  std::unique_ptr<Connection> connection(new Connection(std::move(db)));
  // FULL keeps each commit durable across a power cut, in WAL mode too.
  if (auto r = connection->exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;"); !r) return r.error();
  return connection;
}

Result<void> Connection::exec(std::string_view sql) {
  const char* cursor = sql.data();
  const char* end = sql.data() + sql.size();
  while (cursor < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_.get(), cursor, static_cast<int>(end - cursor), &raw, &tail) != SQLITE_OK) {
      return database_error(db_.get());
    }
    StatementHandle stmt(raw);
    cursor = tail;
    if (!stmt) continue;  // blank or comment-only text
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE) return database_error(db_.get());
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

Result<QueryOutcome> Connection::run(std::string_view query, const nlohmann::json& values, RowsAs rows_as) {
  Result<QueryOutcome> outcome = run_statements(cache_entry(query), values, rows_as);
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

Result<QueryOutcome> Connection::run_statements(CacheEntry& entry, const nlohmann::json& values,
                                                RowsAs rows_as) {
  QueryOutcome outcome;
  if (rows_as == RowsAs::json_text) {
    outcome.rows_text.reserve(std::max<std::size_t>(entry.text_size_hint, 64));
    outcome.rows_text.push_back('[');
  }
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
        return database_error(db_.get());
      }
      const auto end = static_cast<std::size_t>(tail - query.data());
      if (raw == nullptr) {  // only comments left
        entry.complete = true;
        break;
      }
      entry.statements.push_back(CachedStatement{StatementHandle(raw), end});
    }
    CachedStatement& cached = entry.statements[index];
    offset = cached.end;
    sqlite3_stmt* stmt = cached.stmt.get();
    StatementReset reset{stmt};
    if (auto bound = bind_values(stmt, values, next_positional); !bound) return bound.error();

    const sqlite3_int64 total_before = sqlite3_total_changes64(db_.get());
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && rows_as == RowsAs::json_text) {
      // Column names are read after the first step, when a statement that
      // was prepared again for a changed schema has its new ones.
      const RowEncoder encoder(stmt);
      while (rc == SQLITE_ROW) {
        if (outcome.rows_text.size() > 1) outcome.rows_text.push_back(',');
        encoder.append_row(outcome.rows_text);
        rc = sqlite3_step(stmt);
      }
    }
    while (rc == SQLITE_ROW) {
      if (rows_as == RowsAs::values) outcome.rows.push_back(decode_row(stmt));
      rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) return database_error(db_.get());
    // sqlite3_changes keeps the count of the last write, so only count it
    // when this statement changed something.
    if (sqlite3_total_changes64(db_.get()) != total_before)
      outcome.rows_affected += sqlite3_changes64(db_.get());
  }
  outcome.last_insert_id = sqlite3_last_insert_rowid(db_.get());
  if (rows_as == RowsAs::json_text) {
    outcome.rows_text.push_back(']');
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
