// The page's own form of a time, "YYYY-MM-DDTHH:MM:SS.sssZ" (what a
// JavaScript Date's toISOString() gives for years 0000 to 9999), read as
// milliseconds since 1970-01-01T00:00:00.000Z. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvinel::sql {

// The milliseconds `text` stands for when its bytes are exactly that form
// with an existing date and time (month 01-12, a day the month has, leap
// years included, hour below 24, minute and second below 60), so that the
// page's toISOString() of the result gives back the same bytes; nothing for
// any other text (another form, a zone offset, a lower-case "z", spaces,
// digits other than ASCII ones).
std::optional<std::int64_t> canonical_utc_ms(std::string_view text);

}  // namespace korvinel::sql
