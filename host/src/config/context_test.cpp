#include "config/context.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
  EXPECT_EQ(c.window_icon.rgba.size(), 262144U);
  EXPECT_EQ(c.page_origin, "korvinel://localhost");
  EXPECT_EQ(c.start_url, "korvinel://localhost/");
  ASSERT_NE(c.assets, nullptr);
  EXPECT_NE(c.assets->find("/index.html"), nullptr);
}

TEST(Context, TheTestHookMakesItFail) {
  setenv("KORVINEL_TEST_FAIL_CONTEXT", "1", 1);
  auto built = context_thread_main();
  unsetenv("KORVINEL_TEST_FAIL_CONTEXT");
  EXPECT_FALSE(built.ok());
}

TEST(Permissions, GrantNinetyThreeCommandsToMainOnly) {
  const auto table = main_window_permissions("korvinel://localhost");
  EXPECT_EQ(table.size(), 93U);
  std::map<std::string, int> per_group;
  for (const auto& key : table.keys()) {
    ASSERT_EQ(key.rfind("plugin:", 0), 0U) << key;
    per_group[key.substr(7, key.find('|') - 7)]++;
    const auto* rules = table.rules_for(key);
    ASSERT_EQ(rules->size(), 1U);
    EXPECT_EQ(rules->front().windows, std::vector<std::string>{"main"});
    EXPECT_EQ(rules->front().origins, std::vector<std::string>{"korvinel://localhost"});
    EXPECT_EQ(rules->front().scope.has_value(), key == "plugin:shell|open") << key;
  }
  const std::map<std::string, int> expected = {{"app", 7},   {"event", 4},     {"image", 5},  {"menu", 22},
                                               {"path", 8},  {"resources", 1}, {"shell", 1},  {"sql", 4},
                                               {"tray", 11}, {"webview", 4},   {"window", 26}};
  EXPECT_EQ(per_group, expected);
  EXPECT_EQ(*table.rules_for("plugin:shell|open")->front().scope, shell::kOpenScope);
  // Queries and the maximisation toggle only: nothing that changes the window.
  for (const char* refused : {"plugin:window|set_title", "plugin:window|close", "plugin:window|set_size",
                              "plugin:shell|execute", "plugin:sql|drop"}) {
    EXPECT_EQ(table.rules_for(refused), nullptr) << refused;
  }
  EXPECT_NE(table.rules_for("plugin:window|internal_toggle_maximize"), nullptr);
}

}  // namespace
}  // namespace korvinel::config
