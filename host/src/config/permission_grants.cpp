// The permission table of the window "main": the host's default set for its
// core groups (read-only queries, menus, trays and images, plus toggling
// maximisation), the shell bridge's open, the SQL bridge's default set (close,
// load, select) and the separate grant of the SQL bridge's execute.
//
// Only the SQL and shell commands are registered; the rest answer
// "Command ... not found" if the page ever calls them.

#include <initializer_list>

#include "config/context.h"
#include "shell/shell_bridge.h"

namespace korvinel::config {

namespace {

struct Group {
  const char* name;
  std::initializer_list<const char*> commands;
};

const Group kGroups[] = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
      "host_version"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"}},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    {"shell", {"open"}},
    {"sql", {"close", "execute", "load", "select"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window",
     {"available_monitors",
      "current_monitor",
      "cursor_position",
      "get_all_windows",
      "inner_position",
      "inner_size",
      "internal_toggle_maximize",
      "is_always_on_top",
      "is_closable",
      "is_decorated",
      "is_enabled",
      "is_focused",
      "is_fullscreen",
      "is_maximizable",
      "is_maximized",
      "is_minimizable",
      "is_minimized",
      "is_resizable",
      "is_visible",
      "monitor_from_point",
      "outer_position",
      "outer_size",
      "primary_monitor",
      "scale_factor",
      "theme",
      "title"}},
};

}  // namespace

bridge::PermissionTable main_window_permissions(const std::string& origin) {
  bridge::PermissionTable table;
  for (const auto& group : kGroups) {
    for (const char* command : group.commands) {
      std::string key = std::string("plugin:") + group.name + "|" + command;
      std::optional<std::string> scope;
      if (key == "plugin:shell|open") scope = shell::kOpenScope;
      table.grant(std::move(key), bridge::PermissionRule{{"main"}, {origin}, std::move(scope)});
    }
  }
  return table;
}

}  // namespace korvinel::config
