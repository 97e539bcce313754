// The schema migrations of the database, in version order (1 to 24).
#pragma once

#include <vector>

#include "sql/sql_bridge.h"

namespace korvinel::sql {

std::vector<Migration> schema_migrations();

}  // namespace korvinel::sql
