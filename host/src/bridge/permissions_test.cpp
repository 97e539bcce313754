/*
 * Tests the way from a message text to an admitted command in separate parts: admission against a
 * small registry and table, the glob match on window labels, and the parsing of the JSON payload.
 * The admission tests build their messages directly and so do not depend on the parser. Exact
 * error texts are compared where the order of the checks matters, because the text shows which
 * check refused.
 */
#include "bridge/permissions.h"

#include <gtest/gtest.h>

namespace korvinel::bridge {
namespace {

// The "wrong key" case below differs from this only in the case of the last letter, so a
// comparison that stopped early or ignored case would let it through.
constexpr const char* kKey = "0123456789abcdefghij";
constexpr const char* kOrigin = "korvinel://localhost";

// Holds one registry and one table that disagree on purpose: one command is only registered and
// another only granted, so each half of the admission can fail by itself. GoogleTest builds a new
// fixture for each test, so grants do not add up.
class AdmissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler's result plays no part here, since admit returns the handler without calling it.
    auto ok = [](const nlohmann::json&, const CommandContext&) -> Result<nlohmann::json> {
      return nlohmann::json(true);
    };
    registry.add("plugin:sql|execute", ok);
    registry.add("plugin:shell|open", ok);
    registry.add("plugin:debug|secret", ok);  // registered, never granted
    table.grant("plugin:sql|execute", {{"main"}, {kOrigin}, std::nullopt});
    table.grant("plugin:shell|open", {{"main"}, {kOrigin}, "^https?://.+"});
    table.grant("plugin:window|title", {{"main"}, {kOrigin}, std::nullopt});  // granted, not registered
  }
  CommandRegistry registry;
  PermissionTable table;
};

TEST_F(AdmissionTest, ChecksKeyThenRegistrationThenRule) {
  struct Case {
    const char* name;
    const char* key;
    const char* command;
    const char* label;
    const char* origin;
    const char* error;  // nullptr: admitted
  };
  const Case cases[] = {
      {"admitted", kKey, "plugin:sql|execute", "main", kOrigin, nullptr},
      {"wrong key", "0123456789abcdefghiJ", "plugin:sql|execute", "main", kOrigin, kRefusedKeyText},
      {"empty key", "", "plugin:sql|execute", "main", kOrigin, kRefusedKeyText},
      // A wrong key is refused before anything reveals whether the command exists.
      {"wrong key, unknown command", "x", "plugin:nope|nope", "main", kOrigin, kRefusedKeyText},
      {"unknown command", kKey, "plugin:nope|nope", "main", kOrigin, "Command plugin:nope|nope not found"},
      {"granted but not registered", kKey, "plugin:window|title", "main", kOrigin,
       "Command plugin:window|title not found"},
      {"registered but not granted", kKey, "plugin:debug|secret", "main", kOrigin,
       "Command plugin:debug|secret not allowed by ACL"},
      {"another window", kKey, "plugin:sql|execute", "popup", kOrigin,
       "Command plugin:sql|execute not allowed by ACL"},
      {"label that only starts like main", kKey, "plugin:sql|execute", "main2", kOrigin,
       "Command plugin:sql|execute not allowed by ACL"},
      {"foreign origin", kKey, "plugin:sql|execute", "main", "https://example.com",
       "Command plugin:sql|execute not allowed by ACL"},
  };
  for (const auto& c : cases) {
    // The arguments stay empty because admit does not read them.
    auto result =
        admit(kKey, CommandMessage{c.key, c.command, {}}, Sender{c.label, c.origin}, registry, table);
    if (c.error == nullptr) {
      EXPECT_TRUE(result.ok()) << c.name << ": " << (result.ok() ? "" : result.error().message);
    } else {
      // Must be an ASSERT: the next line reads the error, which is there only after a failure.
      ASSERT_FALSE(result.ok()) << c.name;
      EXPECT_EQ(result.error().message, c.error) << c.name;
    }
  }
}

// The scope is passed on as text and not applied by admit, so the shell command gets its pattern
// unchanged, while a rule without a scope must leave the optional empty.
TEST_F(AdmissionTest, HandsTheRuleScopeToTheCommand) {
  auto open = admit(kKey, {kKey, "plugin:shell|open", {}}, {"main", kOrigin}, registry, table);
  ASSERT_TRUE(open.ok());
  EXPECT_EQ(open->context.scope, "^https?://.+");
  EXPECT_EQ(open->context.window_label, "main");
  auto execute = admit(kKey, {kKey, "plugin:sql|execute", {}}, {"main", kOrigin}, registry, table);
  ASSERT_TRUE(execute.ok());
  EXPECT_FALSE(execute->context.scope.has_value());
}

// An empty pattern matches only an empty label, whereas "*" matches that as well. "m*n" against
// "mains" fails because the star takes more and more until the label runs out with "n" still
// unmatched.
TEST(WindowPattern, MatchesGlobs) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"main", "main", true},  {"main", "Main", false}, {"main", "main-2", false},
      {"*", "anything", true}, {"*", "", true},         {"main*", "main-2", true},
      {"*-2", "main-2", true}, {"m*n", "main", true},   {"m*n", "mains", false},
      {"", "", true},          {"", "main", false},
  };
  for (const auto& [pattern, label, expected] : cases) {
    EXPECT_EQ(window_pattern_matches(pattern, label), expected) << pattern << " vs " << label;
  }
}

TEST(CommandMessage, ParsesTheInvokePayload) {
  auto full = parse_command_message(R"({"key":"k","cmd":"plugin:sql|select","args":{"db":"x"}})");
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full->key, "k");
  EXPECT_EQ(full->command, "plugin:sql|select");
  EXPECT_EQ(full->args["db"], "x");
  auto no_args = parse_command_message(R"({"key":"k","cmd":"c"})");
  ASSERT_TRUE(no_args.ok());
  // The payload has no "args", yet a handler must still get an object and not a null.
  EXPECT_TRUE(no_args->args.is_object());

  for (const char* bad : {"", "not json", "[1]", R"({"cmd":"c"})", R"({"key":1,"cmd":"c"})", R"({"key":"k"})",
                          R"({"key":"k","cmd":"c","args":[1,2]})", R"({"key":"k","cmd":"c","args":"x"})"}) {
    EXPECT_FALSE(parse_command_message(bad).ok()) << bad;
  }
}

TEST(CommandMessage, RefusesValuesNestedTooDeeplyBeforeParsingThem) {
  // Builds a message whose innermost value is an array nested to the given depth, with every
  // bracket closed, so that depth is the only reason to refuse it.
  const auto message_with = [](std::size_t depth) {
    return R"({"key":"k","cmd":"plugin:sql|execute","args":{"values":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}}";
  };
  // The message and its arguments take two of the 512 levels.
  EXPECT_TRUE(parse_command_message(message_with(510)).ok());
  // 511 arrays plus the two objects around them make 513 levels, one over the limit; 100000 shows
  // that far deeper input gets the same answer.
  for (const std::size_t depth : {511, 100000}) {
    auto refused = parse_command_message(message_with(depth));
    ASSERT_FALSE(refused.ok()) << depth;
    EXPECT_EQ(refused.error().message,
              "Invalid command message: values nested deeper than 512 levels are not accepted");
  }
}

}  // namespace
}  // namespace korvinel::bridge
