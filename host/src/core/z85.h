// Z85 text encoding (ZeroMQ RFC 32): every four bytes, read big-endian, become
// five characters. Any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/result.h"

namespace korvinel {

// Fails when the input length is not a multiple of four.
Result<std::string> z85_encode(std::span<const std::uint8_t> bytes);

}  // namespace korvinel
