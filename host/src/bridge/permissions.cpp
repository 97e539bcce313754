/*
 * Turns a JSON text from the page into a command message and decides whether that message may run.
 * parse_command_message checks the shape of the text; admit then compares the key, looks up the
 * handler and walks the rules that grant has put in the table. A success carries the handler and
 * the context to call it with, and the command itself is not run here.
 */
#include "bridge/permissions.h"

#include "core/invocation_key.h"
#include "core/json_nesting.h"
#include "core/logging.h"

namespace korvinel::bridge {

void PermissionTable::grant(std::string command_key, PermissionRule rule) {
  rules_[std::move(command_key)].push_back(std::move(rule));
}

// The pointer leads into the map, whose nodes stay in place when other keys are granted; a later
// grant for the same key changes the vector it points to.
const std::vector<PermissionRule>* PermissionTable::rules_for(std::string_view command_key) const {
  auto it = rules_.find(command_key);
  return it == rules_.end() ? nullptr : &it->second;
}

std::vector<std::string> PermissionTable::keys() const {
  std::vector<std::string> out;
  out.reserve(rules_.size());
  for (const auto& [key, _] : rules_) out.push_back(key);
  return out;
}

// On a mismatch after a star, goes back to the latest star and lets it take one more character.
// With "m*n" and "main" the star takes "a", then "ai", and then "n" matches.
bool window_pattern_matches(std::string_view pattern, std::string_view label) {
  // Iterative glob with one backtrack point: linear enough for short labels.
  std::size_t p = 0, l = 0, star = std::string_view::npos, mark = 0;
  while (l < label.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = l;
    } else if (p < pattern.size() && pattern[p] == label[l]) {
      ++p;
      ++l;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      l = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

Result<CommandMessage> parse_command_message(std::string_view text) {
  // Has to come before the parse, so that the depth is bounded before any value is built.
  if (json_nests_too_deeply(text))
    return make_error(std::string("Invalid command message: ") + kJsonNestingRefusal);
  auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object())
    return make_error("Invalid command message: not a JSON object");
  const auto key = parsed.find("key");
  const auto cmd = parsed.find("cmd");
  if (key == parsed.end() || !key->is_string())
    return make_error("Invalid command message: no invocation key");
  if (cmd == parsed.end() || !cmd->is_string()) return make_error("Invalid command message: no command");
  CommandMessage message{std::move(key->get_ref<std::string&>()), std::move(cmd->get_ref<std::string&>()),
                         nlohmann::json::object()};
  if (const auto args = parsed.find("args"); args != parsed.end() && !args->is_null()) {
    if (!args->is_object()) return make_error("Invalid command message: the arguments must be an object");
    message.args = std::move(*args);
  }
  return message;
}

Result<Admission> admit(const std::string& run_key, const CommandMessage& message, const Sender& sender,
                        const CommandRegistry& registry, const PermissionTable& table) {
  if (!invocation_key_equals(run_key, message.key)) {
    log::host()->error("refused command {} from window {}: wrong invocation key", message.command,
                       sender.window_label);
    return make_error(kRefusedKeyText);
  }
  const CommandHandler* handler = registry.find(message.command);
  if (handler == nullptr) return make_error("Command " + message.command + " not found");

  if (const auto* rules = table.rules_for(message.command)) {
    // The first rule that matches both window and origin wins and hands over its own scope, so the
    // order of grants matters. A rule with an empty window or origin list admits nobody.
    for (const auto& rule : *rules) {
      bool window_ok = false;
      for (const auto& pattern : rule.windows)
        window_ok = window_ok || window_pattern_matches(pattern, sender.window_label);
      bool origin_ok = false;
      for (const auto& origin : rule.origins) origin_ok = origin_ok || origin == sender.origin;
      if (window_ok && origin_ok) return Admission{handler, CommandContext{sender.window_label, rule.scope}};
    }
  }
  return make_error("Command " + message.command + " not allowed by ACL");
}

}  // namespace korvinel::bridge
