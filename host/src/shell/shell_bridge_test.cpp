#include "shell/shell_bridge.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvinel::shell {
namespace {

TEST(OpenScope, AllowsMailPhoneAndWebLinksOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"https://maps.google.com/?q=cafe", true},
      {"http://example.com", true},
      {"mailto:owner@example.com", true},
      {"tel:+919876543210", false},  // "+" is not a word character
      {"tel:919876543210", true},
      {"https://x", false},  // needs a word character and at least one more
      {"https://xy", true},
      {"mailto:", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/file", false},
      {"javascript:alert(1)", false},
      {"HTTPS://EXAMPLE.COM", false},  // the scheme is case-sensitive
      {" https://example.com", false},
      {"https://-evil.example", false},
      {"data:text/html,hi", false},
  };
  for (const auto& [address, allowed] : cases) {
    EXPECT_EQ(scope_allows(kOpenScope, address), allowed) << address;
  }
  // An unclosed group is not a valid expression, so compiling it throws, and that must come out as
  // a refusal.
  EXPECT_FALSE(scope_allows("(", "https://example.com"));
}

class OpenCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The address is recorded before the failure check, so a link that fails still counts as
    // having reached the opener. Any address containing "fails" gets the error.
    register_shell_commands(registry, [this](const std::string& uri) -> Result<void> {
      opened.push_back(uri);
      if (uri.find("fails") != std::string::npos) return make_error("no program for this link");
      return {};
    });
  }
  // Calls the handler as the bridge would, with the real scope unless a test passes another;
  // std::nullopt stands for a rule that has none.
  Result<nlohmann::json> open(const nlohmann::json& args, std::optional<std::string> scope = kOpenScope) {
    const auto* handler = registry.find("plugin:shell|open");
    return (*handler)(args, bridge::CommandContext{"main", std::move(scope)});
  }
  bridge::CommandRegistry registry;
  std::vector<std::string> opened;
};

TEST_F(OpenCommandTest, OpensAllowedLinksAndRefusesTheRest) {
  EXPECT_TRUE(open({{"path", "https://example.com/menu"}}).ok());
  struct Refusal {
    nlohmann::json args;
    std::optional<std::string> scope;
  };
  // Each entry breaks one condition: the scope, the choice of program, the type of the path, its
  // presence, and the existence of a scope.
  const Refusal refusals[] = {
      {{{"path", "file:///home/user/.ssh/id_rsa"}}, kOpenScope},
      {{{"path", "https://example.com"}, {"with", "firefox"}}, kOpenScope},
      {{{"path", 42}}, kOpenScope},
      {nlohmann::json::object(), kOpenScope},
      {{{"path", "https://example.com"}}, std::nullopt},  // a rule without a scope allows nothing
  };
  for (const auto& r : refusals) {
    auto result = open(r.args, r.scope);
    EXPECT_FALSE(result.ok()) << r.args.dump();
  }
  // One recorded address shows that the refusals happened before the opener was called, not merely
  // that they returned errors.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/menu"});
}

// The address passes the scope, so the error can only come from the opener, and its message must
// arrive unaltered.
TEST_F(OpenCommandTest, ReportsTheOpenersFailure) {
  auto result = open({{"path", "https://fails.example"}});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "no program for this link");
}

}  // namespace
}  // namespace korvinel::shell
