/*
 * Checks the built configuration and the permission table that goes with it. The Context tests
 * build the configuration and compare it with fixed values, look for the bundle icons on disk, and
 * show that an environment variable does not stop the build. The Permissions tests first inspect
 * the grants as data, then pass the same table to the real admission code and shell command, so a
 * grant is tested both as listed and as enforced. The function that opens addresses is replaced by
 * one that records them, so nothing is launched.
 */
#include "config/context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "shell/shell_bridge.h"

namespace korvinel::config {
namespace {

TEST(Context, DeclaresTheOneWindowAndTheBuiltInSettings) {
  auto built = build_context();
  ASSERT_TRUE(built.ok()) << built.error().message;
  const Context& c = *built;
  EXPECT_EQ(c.identity.product_name, "Korvinel Gaming POS");
  EXPECT_EQ(c.identity.identifier, "com.korvinel.gaming.pos");
  // Asserted rather than expected, because windows[0] is read next and must exist.
  ASSERT_EQ(c.windows.size(), 1U);
  const auto& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "Korvinel Gaming - POS System");
  EXPECT_EQ(std::pair(w.width, w.height), std::pair(1400, 900));
  EXPECT_EQ(std::pair(w.min_width, w.min_height), std::pair(1024, 768));
  EXPECT_TRUE(w.centered && w.resizable && w.decorated && w.visible && !w.fullscreen);
  EXPECT_EQ(c.sql_preload, std::vector<std::string>{"sqlite:korvinel_pos.db"});
  EXPECT_FALSE(c.content_security_policy.has_value());
  EXPECT_EQ(c.window_icon.width, 256);
  // Four bytes per pixel: 256 * 256 * 4 = 262144.
  EXPECT_EQ(c.window_icon.rgba.size(), 262144U);
  EXPECT_EQ(c.page_origin, "korvinel://localhost");
  EXPECT_EQ(c.start_url, "korvinel://localhost/");
  ASSERT_NE(c.assets, nullptr);
  EXPECT_NE(c.assets->find("/index.html"), nullptr);
}

TEST(Context, BundleIconsExistBesideTheConfiguration) {
  auto built = build_context();
  ASSERT_TRUE(built.ok());
  ASSERT_EQ(built->bundle_icons.size(), 5U);
  for (const auto& icon : built->bundle_icons) {
    // Icon paths are relative to the configuration directory, so they are joined to it before the
    // lookup.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(KORVINEL_CONFIG_DIR) / icon)) << icon;
  }
}

// The start-failure hook lives in the test build of the program only; the
// configuration itself cannot be stopped from the environment.
TEST(Context, IgnoresTheTestHookVariable) {
  setenv("KORVINEL_TEST_FAIL_CONTEXT", "1", 1);
  auto built = context_thread_main();
  // Cleared before the result is checked, so the variable does not leak into later tests of this
  // process.
  unsetenv("KORVINEL_TEST_FAIL_CONTEXT");
  EXPECT_TRUE(built.ok()) << built.error().message;
}

TEST(Permissions, GrantNinetyThreeCommandsToMainOnly) {
  const auto table = main_window_permissions("korvinel://localhost");
  EXPECT_EQ(table.size(), 93U);
  std::map<std::string, int> per_group;
  for (const auto& key : table.keys()) {
    ASSERT_EQ(key.rfind("plugin:", 0), 0U) << key;
    // "plugin:" is seven characters long, so the group name is what lies between index 7 and the
    // bar: in "plugin:sql|load" the bar is at 10 and the three characters from 7 give "sql".
    per_group[key.substr(7, key.find('|') - 7)]++;
    const auto* rules = table.rules_for(key);
    ASSERT_EQ(rules->size(), 1U);
    EXPECT_EQ(rules->front().windows, std::vector<std::string>{"main"});
    EXPECT_EQ(rules->front().origins, std::vector<std::string>{"korvinel://localhost"});
    // Both directions are checked: shell open must have a scope, and a scope on any other command
    // fails too.
    EXPECT_EQ(rules->front().scope.has_value(), key == "plugin:shell|open") << key;
  }
  // These counts add up to the 93 above. Adding or removing a grant means changing the total and
  // its group here.
  const std::map<std::string, int> expected = {{"app", 7},   {"event", 4},     {"image", 5},  {"menu", 22},
                                               {"path", 8},  {"resources", 1}, {"shell", 1},  {"sql", 4},
                                               {"tray", 11}, {"webview", 4},   {"window", 26}};
  EXPECT_EQ(per_group, expected);
  EXPECT_EQ(*table.rules_for("plugin:shell|open")->front().scope, shell::kOpenScope);
  // Queries and the maximisation toggle only: nothing that changes the window.
  for (const char* refused : {"plugin:window|set_title", "plugin:window|close", "plugin:window|set_size",
                              "plugin:shell|execute", "plugin:sql|drop"}) {
    // A command that was not granted has no entry at all, so the lookup yields null rather than an
    // empty rule list.
    EXPECT_EQ(table.rules_for(refused), nullptr) << refused;
  }
  EXPECT_NE(table.rules_for("plugin:window|internal_toggle_maximize"), nullptr);
}

// The real table with the real open command: admission, then the scope.
TEST(Permissions, AdmitTheShellOpenCommandAndItsScope) {
  const std::string key = "0123456789abcdefghij";
  const auto table = main_window_permissions(kAppOrigin);
  bridge::CommandRegistry registry;
  std::vector<std::string> opened;
  shell::register_shell_commands(registry, [&](const std::string& uri) -> Result<void> {
    opened.push_back(uri);
    return {};
  });
  auto open = [&](const std::string& label, const std::string& path) -> Result<nlohmann::json> {
    // The same key is given as the expected one and inside the message, so the refusals below come
    // from the window label or the path, not from the key.
    auto admission = bridge::admit(key, {key, "plugin:shell|open", {{"path", path}}}, {label, kAppOrigin},
                                   registry, table);
    if (!admission) return admission.error();
    return (*admission->handler)({{"path", path}}, admission->context);
  };
  EXPECT_TRUE(open("main", "https://www.google.com/maps?q=cafe").ok());
  auto file_link = open("main", "file:///etc/passwd");
  ASSERT_FALSE(file_link.ok());
  EXPECT_EQ(file_link.error().message, "The address is not allowed by the open scope: file:///etc/passwd");
  auto other_window = open("settings", "https://example.com");
  ASSERT_FALSE(other_window.ok());
  EXPECT_EQ(other_window.error().message, "Command plugin:shell|open not allowed by ACL");
  // Only the first address was recorded, so neither refused call reached the opener.
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.google.com/maps?q=cafe"});
}

}  // namespace
}  // namespace korvinel::config
