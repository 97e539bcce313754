// The script the web view runs at the start of every page, before the page's
// own scripts. It defines the bridge object window.__KORVINEL_HOST__ (and the
// alias window.__KORVINEL_IPC__), whose invoke(cmd, args) posts a message to
// the host's script message handler and returns a promise of the result; the
// promise rejects with the error text. The run's invocation key lives only in
// the script's closure. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace korvinel::bridge {

// The name of the script message handler the host registers.
inline constexpr const char* kMessageHandlerName = "korvinelBridge";

// The marker word the web view's user agent carries.
inline constexpr const char* kUserAgentMarker = "KorvinelHost";

std::string bridge_init_script(std::string_view invocation_key);

// Escapes text as a JSON (and so JavaScript) string literal, quotes included.
std::string js_string_literal(std::string_view text);

}  // namespace korvinel::bridge
