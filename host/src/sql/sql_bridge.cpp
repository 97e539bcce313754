#include "sql/sql_bridge.h"

namespace korvinel::sql {

struct SqlBridge::Impl {
  std::filesystem::path data_dir;
  MigrationMap migrations;
};

SqlBridge::SqlBridge(std::filesystem::path data_dir, MigrationMap migrations)
    : impl_(std::make_unique<Impl>(Impl{std::move(data_dir), std::move(migrations)})) {}
SqlBridge::~SqlBridge() = default;

Result<void> SqlBridge::preload(const std::vector<std::string>&) {
  return make_error("SQL bridge: not implemented");
}
Result<nlohmann::json> SqlBridge::load(const nlohmann::json&) { return make_error("not implemented"); }
Result<nlohmann::json> SqlBridge::execute(const nlohmann::json&) { return make_error("not implemented"); }
Result<nlohmann::json> SqlBridge::select(const nlohmann::json&) { return make_error("not implemented"); }
Result<nlohmann::json> SqlBridge::close(const nlohmann::json&) { return make_error("not implemented"); }
void SqlBridge::close_all() {}

void register_sql_commands(bridge::CommandRegistry& registry, std::shared_ptr<SqlBridge> bridge) {
  registry.add("plugin:sql|load",
               [bridge](const nlohmann::json& a, const bridge::CommandContext&) { return bridge->load(a); });
  registry.add("plugin:sql|execute", [bridge](const nlohmann::json& a, const bridge::CommandContext&) {
    return bridge->execute(a);
  });
  registry.add("plugin:sql|select", [bridge](const nlohmann::json& a, const bridge::CommandContext&) {
    return bridge->select(a);
  });
  registry.add("plugin:sql|close",
               [bridge](const nlohmann::json& a, const bridge::CommandContext&) { return bridge->close(a); });
}

}  // namespace korvinel::sql
