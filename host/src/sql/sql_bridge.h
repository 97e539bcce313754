// The SQL bridge: the page's only way to the SQLite database.
//
// Commands load, execute, select and close take the page's JSON arguments
// and answer with JSON or an Error whose message is the page-visible text.
// They may be called from any thread (the command worker pool); each pool
// runs a connection's statements on that connection's own worker thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/command_registry.h"
#include "core/result.h"
#include "sql/sqlite_connection.h"

namespace korvinel::sql {

inline constexpr const char* kDatabaseAddress = "sqlite:korvinel_pos.db";

struct Migration {
  std::int64_t version;
  std::string description;
  std::string sql;
};

// Migrations keyed by database address.
using MigrationMap = std::map<std::string, std::vector<Migration>>;

struct SqlBridgeOptions {
  ConnectionLimits limits;
  // Whether preload runs PRAGMA quick_check on a database that already
  // exists, refusing a damaged one before anything writes to it.
  bool check_at_preload = true;
};

class SqlBridge {
 public:
  // data_dir: the folder that holds the database files (created if missing).
  SqlBridge(std::filesystem::path data_dir, MigrationMap migrations, SqlBridgeOptions options = {});
  ~SqlBridge();
  SqlBridge(const SqlBridge&) = delete;
  SqlBridge& operator=(const SqlBridge&) = delete;

  // Opens and migrates each address, blocking until done; refuses a
  // database that cannot be written or (with check_at_preload) fails
  // SQLite's quick check, leaving the file as it was. Main thread, at start,
  // before any window exists.
  Result<void> preload(const std::vector<std::string>& addresses);

  Result<nlohmann::json> load(const nlohmann::json& args);
  Result<nlohmann::json> execute(const nlohmann::json& args);
  // With "shape": "arrays" the rows come in the array layout, with
  // "columns" in the column layout (see sqlite_connection.h), in both forms.
  Result<nlohmann::json> select(const nlohmann::json& args);
  // select's answer as JSON text, written while the rows are read (no JSON
  // values in between): what a caller that sends the rows on as text uses.
  Result<std::string> select_text(const nlohmann::json& args);
  Result<nlohmann::json> close(const nlohmann::json& args);

  // The window has closed: interrupts every running statement and fails the
  // commands still waiting, so the program can exit at once. Main thread.
  void stop_all();

  // Closes every pool and waits for it. Main thread, at exit.
  void close_all();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Registers "plugin:sql|load", "|execute", "|select" (with its text form)
// and "|close".
void register_sql_commands(bridge::CommandRegistry& registry, std::shared_ptr<SqlBridge> bridge);

}  // namespace korvinel::sql
