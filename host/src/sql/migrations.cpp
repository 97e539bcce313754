#include "sql/migrations.h"

namespace korvinel::sql {

std::vector<Migration> schema_migrations() { return {}; }

}  // namespace korvinel::sql
