/*
 * Accepts a time by its fixed layout alone and turns it into a count of milliseconds. The length
 * and separators are checked first, which keeps the later reads in bounds. The fields are then
 * read as digits, checked against the clock and the calendar, and summed from the day count; a
 * failed step ends in an empty result.
 */
#include "sql/utc_time_text.h"

#include <chrono>

namespace korvinel::sql {
namespace {

// The number of `count` ASCII digits at text[at], or -1.
int digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    // A byte of 0x80 or above fails here whether char is signed or not.
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> canonical_utc_ms(std::string_view text) {
  if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
    return std::nullopt;
  }
  const int year = digits(text, 0, 4);
  const int month = digits(text, 5, 2);
  const int day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2);
  const int minute = digits(text, 14, 2);
  const int second = digits(text, 17, 2);
  const int millis = digits(text, 20, 3);
  // This must come before the casts to unsigned below, which would turn -1 into a huge number.
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || millis < 0) {
    return std::nullopt;
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // ok() is false for month 00 or 13+, day 00, or a day past the month's
  // last (2023-02-29, 2024-04-31).
  if (!date.ok()) return std::nullopt;
  const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
  // Days before 1970 are negative and the time of day counts forward from them:
  // 1969-12-31T23:59:59.999Z has days = -1, so -1 minute, -60000 + 59000 + 999 = -1.
  return ((days * 24 + hour) * 60 + minute) * 60'000 + second * 1000 + millis;
}

}  // namespace korvinel::sql
