// A fixed bound on how deeply the JSON that arrives from outside (the page's
// command messages, the driver's request lines) may nest. The JSON library
// parses, copies and writes nested values recursively, so a value nested a
// hundred thousand deep would overflow a thread's stack; such text is
// refused before it is parsed. Any thread.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvinel {

inline constexpr std::size_t kMaxJsonNesting = 512;
inline constexpr const char* kJsonNestingRefusal = "values nested deeper than 512 levels are not accepted";

// Whether some list or object in the text lies more than kMaxJsonNesting
// levels deep. Brackets inside strings do not count. One pass, no recursion.
bool json_nests_too_deeply(std::string_view text);

}  // namespace korvinel
