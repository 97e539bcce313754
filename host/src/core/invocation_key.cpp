/*
 * Makes the per-run key from the kernel's random source and compares a given key with the expected
 * one.
 */
#include "core/invocation_key.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/z85.h"

namespace korvinel {

Result<std::string> make_invocation_key() {
  std::array<std::uint8_t, kInvocationKeyBytes> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may return fewer bytes than asked for, so each pass requests only the rest.
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      // A signal interrupted the call before it delivered anything; try again.
      if (errno == EINTR) continue;
      return make_error(std::string("cannot read the system's random source: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
  return z85_encode(bytes);
}

bool invocation_key_equals(const std::string& expected, const std::string& given) {
  if (expected.size() != given.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Differing bits accumulate, so one mismatch anywhere leaves diff non-zero.
    diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
  }
  return diff == 0;
}

}  // namespace korvinel
