// The table of native commands the page may invoke by key, such as
// "plugin:sql|select". Admission (invocation key, registration, permission
// rule, scope) happens before a handler is looked up and run; see
// permissions.h.
//
// Handlers run on the command worker pool, never on the GTK thread, and may
// block. They must not throw: every failure is returned as an Error whose
// message is the text the page's invoke rejects with.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/result.h"

namespace korvinel::bridge {

// What the admission step hands to a command besides its arguments.
struct CommandContext {
  std::string window_label;
  // The scope pattern of the rule that admitted the command, if it has one
  // (only the shell's open command does).
  std::optional<std::string> scope;
};

using CommandHandler =
    std::function<Result<nlohmann::json>(const nlohmann::json& args, const CommandContext& context)>;

// An answer already written as JSON text. It is always valid UTF-8 without
// a NUL byte (stored bytes that are not UTF-8 replaced, control characters
// escaped), so the window hands it to the page without checking it again.
struct JsonText {
  std::string text;
};

// The text form of a command: same arguments, and an answer that parses to
// what the value form gives. A command with large answers (SQL rows) has
// one so they are written once, straight to text, when they leave as text.
using TextCommandHandler =
    std::function<Result<JsonText>(const nlohmann::json& args, const CommandContext& context)>;

class CommandRegistry {
 public:
  // Registration happens during start, on the main thread, before any
  // command can arrive; lookups afterwards are read-only and thread-safe.
  void add(std::string key, CommandHandler handler) { handlers_[std::move(key)] = std::move(handler); }

  [[nodiscard]] const CommandHandler* find(std::string_view key) const {
    auto it = handlers_.find(key);
    return it == handlers_.end() ? nullptr : &it->second;
  }

  // A text form only ever stands beside a value form added under the same
  // key: admission looks at the value form alone.
  void add_text(std::string key, TextCommandHandler handler) {
    text_handlers_[std::move(key)] = std::move(handler);
  }

  [[nodiscard]] const TextCommandHandler* find_text(std::string_view key) const {
    auto it = text_handlers_.find(key);
    return it == text_handlers_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, CommandHandler, std::less<>> handlers_;
  std::map<std::string, TextCommandHandler, std::less<>> text_handlers_;
};

}  // namespace korvinel::bridge
