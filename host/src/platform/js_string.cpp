#include "platform/js_string.h"

#include <utility>

namespace korvinel::platform {

GObjectPtr<JSCValue> js_string(JSCContext* context, std::string text) {
  // g_utf8_validate_len also refuses a NUL byte, which the C-string form
  // ends the text at.
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr))
    return GObjectPtr<JSCValue>(jsc_value_new_string(context, text.c_str()));
  return js_string_from_valid_utf8(context, std::move(text));
}

GObjectPtr<JSCValue> js_string_from_valid_utf8(JSCContext* context, std::string text) {
  // The bytes own the text, however long WebKit keeps them.
  auto* owned = new std::string(std::move(text));
  GBytesPtr bytes(g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned));
  return GObjectPtr<JSCValue>(jsc_value_new_string_from_bytes(context, bytes.get()));
}

}  // namespace korvinel::platform
