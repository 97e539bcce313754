#include "sql/value_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvinel::sql {
namespace {

TEST(ToValidUtf8, KeepsValidTextAndReplacesEachBadByte) {
  const std::string bad = "\xEF\xBF\xBD";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain ascii", "plain ascii"},
      {"\xE2\x82\xB9 150 \xF0\x9F\x8E\xAE", "\xE2\x82\xB9 150 \xF0\x9F\x8E\xAE"},  // rupee sign, 4-byte emoji
      {"a\xFF"
       "b",
       "a" + bad + "b"},                            // never valid
      {"\xC0\xAF", bad + bad},                      // overlong '/'
      {"\xE0\x80\xAF", bad + bad + bad},            // overlong 3-byte
      {"\xED\xA0\x80", bad + bad + bad},            // UTF-16 surrogate
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
      {"cut \xE2\x82", "cut " + bad + bad},         // truncated at the end
      {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(to_valid_utf8(input), expected) << input;
  }
}

}  // namespace
}  // namespace korvinel::sql
