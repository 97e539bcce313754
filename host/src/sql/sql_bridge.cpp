#include "sql/sql_bridge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>

#include "sql/connection_pool.h"
#include "sql/migrator.h"

namespace korvinel::sql {
namespace {

constexpr std::string_view kScheme = "sqlite:";

// Only a plain file name inside the data folder is accepted: the address
// comes from the page, and must not reach any other path.
bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Arguments are read in place: a command's job runs while the caller waits,
// so nothing needs copying.
Result<const std::string*> string_arg(const nlohmann::json& args, const char* key, const char* command) {
  if (!args.is_object() || !args.contains(key)) {
    return make_error(std::string("invalid args for command ") + command + ": missing `" + key + "`");
  }
  const auto& value = args.at(key);
  if (!value.is_string()) {
    return make_error(std::string("invalid args for command ") + command + ": `" + key +
                      "` must be a string");
  }
  return &value.get_ref<const std::string&>();
}

// The values list; missing or null means no values.
Result<const nlohmann::json*> values_arg(const nlohmann::json& args, const char* command) {
  static const nlohmann::json kNoValues = nlohmann::json::array();
  if (!args.contains("values") || args.at("values").is_null()) return &kNoValues;
  const auto& values = args.at("values");
  if (!values.is_array()) {
    return make_error(std::string("invalid args for command ") + command + ": `values` must be a list");
  }
  return &values;
}

// The select's row layout: "shape" absent or null gives row objects,
// "arrays" the array layout and "columns" the column layout
// (sqlite_connection.h); RowsAs::none stands for row objects.
Result<RowsAs> shape_arg(const nlohmann::json& args, const char* command) {
  if (!args.contains("shape") || args.at("shape").is_null()) return RowsAs::none;
  const auto& shape = args.at("shape");
  if (shape.is_string() && shape.get_ref<const std::string&>() == "arrays") return RowsAs::json_arrays;
  if (shape.is_string() && shape.get_ref<const std::string&>() == "columns") return RowsAs::json_columns;
  return make_error(std::string("invalid args for command ") + command +
                    ": `shape` must be \"arrays\", \"columns\" or absent");
}

// The most time columns one select may name (a table of the page has fewer
// than 40 columns).
constexpr std::size_t kMaxTimeColumns = 64;

// The columns whose time texts the column layout sends as numbers
// (column_encoder.h): "times" absent, null or empty names none; else a list
// of column names, taken with "shape": "columns" only.
Result<std::vector<std::string>> times_arg(const nlohmann::json& args, RowsAs shape, const char* command) {
  std::vector<std::string> names;
  if (!args.contains("times") || args.at("times").is_null()) return names;
  const auto& times = args.at("times");
  const auto refuse = [command](const char* why) {
    return make_error(std::string("invalid args for command ") + command + ": `times` " + why);
  };
  if (!times.is_array()) return refuse("must be a list of column names");
  if (times.size() > kMaxTimeColumns) return refuse("names more than 64 columns");
  for (const auto& name : times) {
    if (!name.is_string()) return refuse("must be a list of column names");
    names.push_back(name.get<std::string>());
  }
  if (!names.empty() && shape != RowsAs::json_columns) return refuse("needs \"shape\": \"columns\"");
  return names;
}

// Whether the column layout sends the time columns as steps
// (column_encoder.h): "steps" absent, null or false for no; true only with
// time columns named.
Result<bool> steps_arg(const nlohmann::json& args, const std::vector<std::string>& times,
                       const char* command) {
  if (!args.contains("steps") || args.at("steps").is_null()) return false;
  const auto& steps = args.at("steps");
  const auto refuse = [command](const char* why) {
    return make_error(std::string("invalid args for command ") + command + ": `steps` " + why);
  };
  if (!steps.is_boolean()) return refuse("must be true or false");
  if (steps.get<bool>() && times.empty()) return refuse("needs time columns named in `times`");
  return steps.get<bool>();
}

// Whether this process may write `path` (the effective user, as SQLite's
// own open would be judged).
Result<void> check_writable(const std::filesystem::path& path, int mode) {
  if (faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0) return {};
  return make_error(std::strerror(errno));
}

Result<void> check_files_writable(const std::filesystem::path& folder, const std::filesystem::path& file,
                                  bool exists) {
  if (auto r = check_writable(folder, W_OK | X_OK); !r) {
    return make_error("the database file " + file.string() + " cannot be written: its folder " +
                      folder.string() + " is not writable (" + r.error().message + ")");
  }
  if (exists) {
    if (auto r = check_writable(file, R_OK | W_OK); !r) {
      return make_error("the database file " + file.string() + " cannot be written (" + r.error().message +
                        ")");
    }
  }
  // SQLite opens a write-ahead log or shared-memory file it may not write
  // read-only, and then every write fails although the database itself is
  // writable.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = file.string() + suffix;
    std::error_code ec;
    if (!std::filesystem::exists(companion, ec)) continue;
    if (auto r = check_writable(companion, R_OK | W_OK); !r) {
      return make_error("the database file " + file.string() + " cannot be written: " + companion.string() +
                        " beside it is not writable (" + r.error().message + ")");
    }
  }
  return {};
}

// PRAGMA quick_check: the b-tree structure, cells and pages of every table
// and index (not the slower index-to-table cross-check).
// Runs without the page's statement time limit (it is the host's own work).
Result<void> quick_check(Connection& connection, const std::filesystem::path& file) {
  sqlite3* db = connection.raw();
  sqlite3_stmt* raw = nullptr;
  std::string first;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
  StatementHandle stmt(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    first = text == nullptr ? "" : text;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) first = database_error(db).message;
  stmt.reset();
  if (first == "ok") return {};
  // Leave the damaged file exactly as it is: no checkpoint when this
  // connection closes.
  sqlite3_db_config(connection.raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return make_error("the database file " + file.string() + " is damaged (" +
                    (first.empty() ? std::string("quick_check gave no answer") : first) +
                    "); it was left untouched. Restore it from a backup, or move it aside to start with an "
                    "empty database");
}

// The file's journal mode, read as the host (a page query may not run this
// pragma).
Result<std::string> journal_mode(Connection& connection) {
  sqlite3* db = connection.raw();
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &raw, nullptr);
  StatementHandle stmt(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return database_error(db);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  return std::string(text == nullptr ? "" : text);
}

template <typename F>
Result<nlohmann::json> guarded(F&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return make_error(std::string("internal error: ") + e.what());
  } catch (...) {
    return make_error("internal error");
  }
}

}  // namespace

struct SqlBridge::Impl {
  std::filesystem::path data_dir;
  MigrationMap migrations;
  SqlBridgeOptions options;

  std::mutex pools_mutex;
  std::map<std::string, std::shared_ptr<ConnectionPool>> pools;
  // Opening and migrating run one at a time, so two loads of one address
  // never race on the ledger.
  std::mutex open_mutex;

  Result<nlohmann::json> open(const std::string& address, bool check_integrity) {
    if (address.rfind(kScheme, 0) != 0 ||
        !is_plain_file_name(std::string_view(address).substr(kScheme.size()))) {
      return make_error("invalid connection url: " + address);
    }
    const std::filesystem::path file = data_dir / address.substr(kScheme.size());

    std::lock_guard open_lock(open_mutex);
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) return make_error("unable to create the data folder " + data_dir.string() + ": " + ec.message());
    const bool exists = std::filesystem::exists(file, ec);
    const bool fresh = !exists || std::filesystem::file_size(file, ec) == 0;
    if (auto r = check_files_writable(data_dir, file, exists); !r) return r.error();

    {
      // Migrations run on a connection of their own, closed before the pool
      // opens.
      auto connection = Connection::open(file, options.limits);
      if (!connection) return connection.error();
      if (check_integrity && !fresh) {
        if (auto r = quick_check(**connection, file); !r) return r.error();
      }
      if (fresh) {
        if (auto r = (*connection)->exec("PRAGMA journal_mode = WAL;"); !r) return r.error();
      }
      // Each migration commits with its ledger row, so one lost to a power
      // cut is simply applied again at the next start; in WAL mode the
      // migrations need not wait for a disk flush each (the pool's
      // connections keep FULL for the page's writes).
      auto mode = journal_mode(**connection);
      if (!mode) return mode.error();
      if (*mode == "wal") {
        if (auto r = (*connection)->exec("PRAGMA synchronous = NORMAL;"); !r) return r.error();
      }
      if (auto it = migrations.find(address); it != migrations.end()) {
        if (auto r = apply_migrations(**connection, it->second); !r) return r.error();
      }
    }

    auto pool = ConnectionPool::open(file, ConnectionPool::kDefaultSize, options.limits);
    if (!pool) return pool.error();
    std::shared_ptr<ConnectionPool> previous;
    {
      std::lock_guard lock(pools_mutex);
      previous = std::exchange(pools[address], std::move(*pool));
    }
    // Commands already queued on the old pool still finish there.
    if (previous) previous->close();
    return nlohmann::json(address);
  }

  std::shared_ptr<ConnectionPool> find(const std::string& address) {
    std::lock_guard lock(pools_mutex);
    auto it = pools.find(address);
    return it == pools.end() ? nullptr : it->second;
  }

  // With RowsAs::json_text (or the layout asked for by "shape") the
  // answer is a JSON string holding the rows' JSON text.
  Result<nlohmann::json> run(const nlohmann::json& args, const char* command, RowsAs rows_as) {
    auto db = string_arg(args, "db", command);
    if (!db) return db.error();
    auto query = string_arg(args, "query", command);
    if (!query) return query.error();
    auto values = values_arg(args, command);
    if (!values) return values.error();
    bool parse_text = false;
    std::vector<std::string> time_columns;
    bool time_steps = false;
    if (rows_as != RowsAs::none) {
      auto shape = shape_arg(args, command);
      if (!shape) return shape.error();
      auto times = times_arg(args, *shape, command);
      if (!times) return times.error();
      auto steps = steps_arg(args, *times, command);
      if (!steps) return steps.error();
      time_columns = std::move(*times);
      time_steps = *steps;
      // The value form of the array and column layouts is the parsed text:
      // it is rare (the window and the driver take the text form) and so
      // stays the same as what the text form sends.
      if (*shape != RowsAs::none) {
        parse_text = rows_as == RowsAs::values;
        rows_as = *shape;
      }
    }
    // SQLite stops reading at a NUL, which would drop the rest unseen.
    if ((*query)->find('\0') != std::string::npos) {
      return make_error(std::string("invalid args for command ") + command +
                        ": `query` contains a NUL character");
    }
    auto pool = find(**db);
    if (!pool) return make_error("database " + **db + " not loaded");
    return pool->run([q = *query, v = *values, rows_as, parse_text, times = std::move(time_columns),
                      time_steps](Connection& connection) -> Result<nlohmann::json> {
      auto outcome = connection.run(*q, *v, rows_as, times, time_steps);
      if (!outcome) return outcome.error();
      switch (rows_as) {
        case RowsAs::values:
          return std::move(outcome->rows);
        case RowsAs::json_text:
          return nlohmann::json(std::move(outcome->rows_text));
        case RowsAs::json_arrays:
        case RowsAs::json_columns:
          if (parse_text) return nlohmann::json::parse(outcome->rows_text);
          return nlohmann::json(std::move(outcome->rows_text));
        case RowsAs::none:
          break;
      }
      return nlohmann::json::array({outcome->rows_affected, outcome->last_insert_id});
    });
  }
};

SqlBridge::SqlBridge(std::filesystem::path data_dir, MigrationMap migrations, SqlBridgeOptions options)
    : impl_(std::make_unique<Impl>()) {
  impl_->data_dir = std::move(data_dir);
  impl_->migrations = std::move(migrations);
  impl_->options = options;
}

SqlBridge::~SqlBridge() { close_all(); }

Result<void> SqlBridge::preload(const std::vector<std::string>& addresses) {
  for (const auto& address : addresses) {
    auto loaded = guarded([&] { return impl_->open(address, impl_->options.check_at_preload); });
    if (!loaded) return make_error("SQL bridge failed to open " + address + ": " + loaded.error().message);
  }
  return {};
}

Result<nlohmann::json> SqlBridge::load(const nlohmann::json& args) {
  return guarded([&]() -> Result<nlohmann::json> {
    auto db = string_arg(args, "db", "load");
    if (!db) return db.error();
    return impl_->open(**db, false);
  });
}

Result<nlohmann::json> SqlBridge::execute(const nlohmann::json& args) {
  return guarded([&] { return impl_->run(args, "execute", RowsAs::none); });
}

Result<nlohmann::json> SqlBridge::select(const nlohmann::json& args) {
  return guarded([&] { return impl_->run(args, "select", RowsAs::values); });
}

Result<std::string> SqlBridge::select_text(const nlohmann::json& args) {
  auto rows = guarded([&] { return impl_->run(args, "select", RowsAs::json_text); });
  if (!rows) return rows.error();
  return std::move(rows->get_ref<std::string&>());
}

Result<nlohmann::json> SqlBridge::close(const nlohmann::json& args) {
  return guarded([&]() -> Result<nlohmann::json> {
    std::vector<std::shared_ptr<ConnectionPool>> closing;
    if (args.is_object() && args.contains("db") && !args.at("db").is_null()) {
      auto db = string_arg(args, "db", "close");
      if (!db) return db.error();
      std::lock_guard lock(impl_->pools_mutex);
      auto it = impl_->pools.find(**db);
      if (it == impl_->pools.end()) return make_error("database " + **db + " not loaded");
      closing.push_back(std::move(it->second));
      impl_->pools.erase(it);
    } else {
      std::lock_guard lock(impl_->pools_mutex);
      for (auto& [address, pool] : impl_->pools) closing.push_back(std::move(pool));
      impl_->pools.clear();
    }
    for (auto& pool : closing) pool->close();
    return nlohmann::json(true);
  });
}

void SqlBridge::stop_all() {
  std::vector<std::shared_ptr<ConnectionPool>> pools;
  {
    std::lock_guard lock(impl_->pools_mutex);
    for (auto& [address, pool] : impl_->pools) pools.push_back(pool);
  }
  for (auto& pool : pools) pool->stop();
}

void SqlBridge::close_all() { (void)close(nlohmann::json::object()); }

void register_sql_commands(bridge::CommandRegistry& registry, std::shared_ptr<SqlBridge> bridge) {
  registry.add("plugin:sql|load", [bridge](const nlohmann::json& args, const bridge::CommandContext&) {
    return bridge->load(args);
  });
  registry.add("plugin:sql|execute", [bridge](const nlohmann::json& args, const bridge::CommandContext&) {
    return bridge->execute(args);
  });
  registry.add("plugin:sql|select", [bridge](const nlohmann::json& args, const bridge::CommandContext&) {
    return bridge->select(args);
  });
  registry.add_text("plugin:sql|select", [bridge](const nlohmann::json& args, const bridge::CommandContext&) {
    auto rows = bridge->select_text(args);
    if (!rows) return Result<bridge::JsonText>(rows.error());
    return Result<bridge::JsonText>(bridge::JsonText{std::move(*rows)});
  });
  registry.add("plugin:sql|close", [bridge](const nlohmann::json& args, const bridge::CommandContext&) {
    return bridge->close(args);
  });
}

}  // namespace korvinel::sql
