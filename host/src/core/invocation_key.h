// The per-run invocation key: 16 bytes from the operating system's random
// source, as 20 characters of Z85. Every command message from the page must
// carry it. Any thread.
#pragma once

#include <string>

#include "core/result.h"

namespace korvinel {

inline constexpr std::size_t kInvocationKeyBytes = 16;

Result<std::string> make_invocation_key();

// Compares without an early exit, so the time taken does not hint at how much
// of a guessed key was right.
bool invocation_key_equals(const std::string& expected, const std::string& given);

}  // namespace korvinel
