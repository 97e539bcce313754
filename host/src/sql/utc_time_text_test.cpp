/*
 * Runs canonical_utc_ms over one table of texts and compares each result with the expected
 * milliseconds, or with an empty optional where the text must be refused.
 */
#include "sql/utc_time_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvinel::sql {
namespace {

struct TimeCase {
  // Owns its bytes with a length, so a case can hold a NUL byte in the middle.
  std::string text;
  std::optional<std::int64_t> ms;  // what the page's Date.parse gives, or nothing
};

TEST(CanonicalUtcMs, ReadsExactlyThePagesOwnForm) {
  // The accepted rows sit at edges: the epoch and the millisecond before it, leap days, and the
  // first and last four-digit years. 2000 is a leap year because 400 divides it, while 1900 is
  // not. Some refused rows are 24 bytes long on purpose, so the length test alone cannot catch
  // them: the one with a leading space has a digit where the first "-" belongs, and the one with
  // hour "-1" gets as far as the digit check.
  const std::vector<TimeCase> cases = {
      {"1970-01-01T00:00:00.000Z", 0},
      {"1969-12-31T23:59:59.999Z", -1},
      {"2024-02-29T23:59:59.999Z", 1709251199999},
      {"2000-02-29T12:00:00.000Z", 951825600000},
      {"2026-12-16T03:05:09.250Z", 1797390309250},
      {"0000-01-01T00:00:00.000Z", -62167219200000},
      {"9999-12-31T23:59:59.999Z", 253402300799999},
      // Near misses: other forms of a time, and impossible dates and times.
      {"2024-02-29T23:59:59Z", std::nullopt},
      {"2024-02-29T23:59:59.99Z", std::nullopt},
      {"2024-02-29T23:59:59.9999Z", std::nullopt},
      {"2024-02-29T23:59:59.999+00:00", std::nullopt},
      {"2024-02-29T23:59:59.999", std::nullopt},
      {"2024-02-29T23:59:59.999z", std::nullopt},
      {"2024-02-29t23:59:59.999Z", std::nullopt},
      {"2024-02-29 23:59:59.999Z", std::nullopt},
      {"2024-02-29T23:59:59.999Z ", std::nullopt},
      {" 2024-02-29T23:59:59.99Z", std::nullopt},
      {"+002024-02-29T23:59:59.999Z", std::nullopt},
      {"2023-02-29T00:00:00.000Z", std::nullopt},
      {"1900-02-29T00:00:00.000Z", std::nullopt},
      {"2024-04-31T00:00:00.000Z", std::nullopt},
      {"2024-00-10T00:00:00.000Z", std::nullopt},
      {"2024-13-10T00:00:00.000Z", std::nullopt},
      {"2024-01-00T00:00:00.000Z", std::nullopt},
      {"2024-01-10T24:00:00.000Z", std::nullopt},
      {"2024-01-10T23:60:00.000Z", std::nullopt},
      {"2024-01-10T23:59:60.000Z", std::nullopt},
      {"2024-01-10T2a:00:00.000Z", std::nullopt},
      {"2024-01-10T-1:00:00.000Z", std::nullopt},
      {"2024-01-10T 1:00:00.000Z", std::nullopt},
      {"2024/01/10T01:00:00.000Z", std::nullopt},
      {"2024-01-10T01:00:00,000Z", std::nullopt},
      // Digits other than ASCII ones, in texts of the right length: a
      // full-width one (three bytes) and an Arabic-Indic one (two bytes).
      {"2\xEF\xBC\x91-01-10T01:00:00.000Z", std::nullopt},
      {"20\xD9\xA1-01-10T01:00:00.000Z", std::nullopt},
      {"", std::nullopt},
      {std::string("2024-01-10T01:00:00.000Z").replace(5, 1, std::string(1, '\0')), std::nullopt},
  };
  for (const auto& c : cases) {
    // An empty optional differs from one holding 0, so refusing the epoch would fail its row. The
    // text is printed because the loop carries on after a mismatch.
    EXPECT_EQ(canonical_utc_ms(c.text), c.ms) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace korvinel::sql
