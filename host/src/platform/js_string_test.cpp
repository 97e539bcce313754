#include "platform/js_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvinel::platform {
namespace {

// What the page reads back from a string value, as UTF-8.
std::string read_back(JSCValue* value) {
  EXPECT_TRUE(jsc_value_is_string(value));
  char* text = jsc_value_to_string(value);
  std::string out = text == nullptr ? "" : text;
  g_free(text);
  return out;
}

// The JS length of a string value (UTF-16 code units), as the page sees it.
double js_length(JSCContext* context, JSCValue* value) {
  jsc_context_set_value(context, "probe", value);
  GObjectPtr<JSCValue> length(jsc_context_evaluate(context, "probe.length", -1));
  return jsc_value_to_double(length.get());
}

TEST(JsString, HoldsTheTextAsThePageReadsIt) {
  GObjectPtr<JSCContext> context(jsc_context_new());
  struct Case {
    const char* name;
    std::string text;
    double length;  // in UTF-16 code units
  };
  const std::vector<Case> cases = {
      {"empty", "", 0},
      {"ASCII reply", R"({"ok":true,"result":[{"id":"seed-5","price":"150"}]})", 52},
      {"rupee sign and Devanagari", "\u20B9 150 \u0930\u093E\u091C", 9},
      {"outside the basic plane", "\U0001F3AE", 2},
      {"long ASCII", std::string(200000, 'x'), 200000},
  };
  for (const auto& c : cases) {
    // Checked, and taken on the writer's word.
    GObjectPtr<JSCValue> checked = js_string(context.get(), c.text);
    GObjectPtr<JSCValue> trusted = js_string_from_valid_utf8(context.get(), c.text);
    for (JSCValue* value : {checked.get(), trusted.get()}) {
      EXPECT_EQ(read_back(value), c.text) << c.name;
      EXPECT_EQ(js_length(context.get(), value), c.length) << c.name;
    }
  }
}

// Text that is not valid UTF-8, or holds a NUL byte, becomes what the
// C-string form always made of it.
TEST(JsString, OtherTextIsTakenAsTheCStringFormTakesIt) {
  GObjectPtr<JSCContext> context(jsc_context_new());
  for (const std::string& text : {std::string("ab\xFF"
                                              "cd"),
                                  std::string("ab\0cd", 5)}) {
    GObjectPtr<JSCValue> value = js_string(context.get(), text);
    GObjectPtr<JSCValue> before(jsc_value_new_string(context.get(), text.c_str()));
    EXPECT_EQ(read_back(value.get()), read_back(before.get()));
    EXPECT_EQ(js_length(context.get(), value.get()), js_length(context.get(), before.get()));
  }
}

}  // namespace
}  // namespace korvinel::platform
