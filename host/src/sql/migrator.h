// Applies the declared schema migrations to a database and keeps the
// ledger of what was applied. Runs on the thread that opens the database
// (the main thread at start, a command worker for a later load).
#pragma once

#include <string>
#include <vector>

#include "core/result.h"
#include "sql/sql_bridge.h"
#include "sql/sqlite_connection.h"

namespace korvinel::sql {

inline constexpr const char* kMigrationLedgerTable = "_korvinel_migrations";

// Checks the ledger against `migrations` (sorted or not) and applies the
// versions not yet recorded, each in its own transaction with its ledger
// row. Stops at the first problem with its message; migrations committed
// before that stay.
Result<void> apply_migrations(Connection& connection, const std::vector<Migration>& migrations);

}  // namespace korvinel::sql
