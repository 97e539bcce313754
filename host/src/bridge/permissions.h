// The permission table: which commands the page of which window may call, and
// the admission of one command message from the page.
//
// Admission runs in a fixed order: the run's invocation key, a registered
// command, a rule for the sender's window label and origin, then the rule's
// scope (checked by the command itself). Any thread; the table and the
// registry are read-only once the window exists.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/command_registry.h"
#include "core/result.h"

namespace korvinel::bridge {

struct PermissionRule {
  // Window-label patterns; "*" matches any run of characters.
  std::vector<std::string> windows;
  // The origins the rule applies to, such as "korvinel://localhost".
  std::vector<std::string> origins;
  // A regular expression the command checks its argument against, if any.
  std::optional<std::string> scope;
};

class PermissionTable {
 public:
  void grant(std::string command_key, PermissionRule rule);
  [[nodiscard]] const std::vector<PermissionRule>* rules_for(std::string_view command_key) const;
  [[nodiscard]] std::size_t size() const { return rules_.size(); }
  [[nodiscard]] std::vector<std::string> keys() const;

 private:
  std::map<std::string, std::vector<PermissionRule>, std::less<>> rules_;
};

bool window_pattern_matches(std::string_view pattern, std::string_view label);

// Who sent a message: the label of its window and the origin of its page.
struct Sender {
  std::string window_label;
  std::string origin;
};

// One message from the page's invoke.
struct CommandMessage {
  std::string key;
  std::string command;
  nlohmann::json args = nlohmann::json::object();
};

// Reads {"key": text, "cmd": text, "args": object (optional)}.
Result<CommandMessage> parse_command_message(std::string_view text);

struct Admission {
  const CommandHandler* handler;
  CommandContext context;
};

inline constexpr const char* kRefusedKeyText = "Command refused: the invocation key does not match this run";

Result<Admission> admit(const std::string& run_key, const CommandMessage& message, const Sender& sender,
                        const CommandRegistry& registry, const PermissionTable& table);

}  // namespace korvinel::bridge
