// The shell bridge: "plugin:shell|open" hands a mail, telephone or web link to
// the desktop's default program, and a script in every page sends it the
// links the user clicks that would open a new window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bridge/command_registry.h"
#include "core/result.h"

namespace korvinel::shell {

// The open scope: a mail, telephone or web link, at least one word character
// after the scheme and at least one more character after that.
inline constexpr const char* kOpenScope = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

// True when `address` matches the regular expression `scope` (ECMAScript
// syntax). A scope that is not a valid expression matches nothing.
bool scope_allows(std::string_view scope, std::string_view address);

// Starts the desktop's default program for a link. Supplied by the platform
// layer; called on a worker thread.
using UriOpener = std::function<Result<void>(const std::string& uri)>;

// Registers "plugin:shell|open" with arguments {path: text}. The command
// refuses an address outside the scope of the rule that admitted it (and any
// address when the rule has no scope) and any request to pick the program.
void register_shell_commands(bridge::CommandRegistry& registry, UriOpener opener);

// The script the web view adds to every page for new-window link clicks.
const std::string& link_click_script();

}  // namespace korvinel::shell
