// The script the web view runs first in each of the host's own documents:
// each key the page takes (a real keydown reaching the document's window)
// is told to the host, which holds a click until the keys typed before it
// have been taken (input_order.h). It posts nothing else and costs nothing
// while no key is typed. No GTK here. Any thread.
#pragma once

#include <string>

namespace korvinel::platform {

// The name of the script message handler (without a reply) that is told of
// each key taken; the message is the empty text.
inline constexpr const char* kKeyTakenHandlerName = "korvinelKeyTaken";

const std::string& key_taken_script();

}  // namespace korvinel::platform
