// The script the web view runs at the start of every page, before the page's
// own scripts. It defines the bridge object window.__KORVINEL_HOST__ (and the
// alias window.__KORVINEL_IPC__), whose invoke(cmd, args) posts a message to
// the host's script message handler and returns a promise of the result; the
// promise rejects with the error text. The run's invocation key lives only in
// the script's closure. Any thread.
//
// The object's downloads.onEnded(listener) (its presence tells the page that
// the host reports downloads) registers a listener for how each download the
// page started ended, and returns a function that removes it. The host calls
// window[kDownloadEndedEntry](text) with one JSON text per download (see
// download_report.h); each listener gets the parsed object.
#pragma once

#include <string>
#include <string_view>

namespace korvinel::bridge {

// The name of the script message handler the host registers.
inline constexpr const char* kMessageHandlerName = "korvinelBridge";

// The page's function the host calls when a download ends.
inline constexpr const char* kDownloadEndedEntry = "__KORVINEL_DOWNLOAD_ENDED__";

// The marker word the web view's user agent carries.
inline constexpr const char* kUserAgentMarker = "KorvinelHost";

std::string bridge_init_script(std::string_view invocation_key);

// Escapes text as a JSON (and so JavaScript) string literal, quotes included.
std::string js_string_literal(std::string_view text);

}  // namespace korvinel::bridge
