// Text handed to the page as a JavaScript string (the command bridge's and
// the probe handlers' replies). GTK thread only: the context belongs to the
// web view's message handlers.
#pragma once

#include <jsc/jsc.h>

#include <string>

#include "platform/gobject_ptr.h"

namespace korvinel::platform {

// A string value holding `text` in `context`. Valid UTF-8 (every reply the
// host writes) is handed over with its length, so WebKit takes all-ASCII
// text in one copy; the C-string form would measure it and widen it to
// UTF-16 first, which on a row's reply is most of the cost of the call.
// Other text goes through the C-string form, as it always did.
GObjectPtr<JSCValue> js_string(JSCContext* context, std::string text);

// The same for text its writer guarantees to be valid UTF-8 without a NUL
// byte (the command bridge's replies: the SQL bridge's answer texts and the
// JSON library's output with invalid bytes replaced), handed over without
// checking it again: on a large answer the check is a pass over every byte
// on the GTK thread. Other text must go through js_string.
GObjectPtr<JSCValue> js_string_from_valid_utf8(JSCContext* context, std::string text);

}  // namespace korvinel::platform
