/*
 * Tests the Z85 encoder against fixed vectors and bad lengths, then the invocation key built on
 * it: its length, alphabet, freshness and comparison.
 */
#include "core/z85.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/invocation_key.h"

namespace korvinel {
namespace {

struct Z85Case {
  std::vector<std::uint8_t> bytes;
  std::string text;
};

TEST(Z85, EncodesKnownVectors) {
  // The cases include both ends of a group's range: zero keeps its leading zeros as "00000", and
  // the largest value starts with digit 82, "%".
  const std::vector<Z85Case> cases = {
      {{}, ""},
      {{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B}, "HelloWorld"},
      // The 32-byte key of the reference implementation's curve example.
      {{0x8E, 0x0B, 0xDD, 0x69, 0x76, 0x28, 0xB9, 0x1D, 0x8F, 0x24, 0x55, 0x87, 0xEE, 0x95, 0xC5, 0xB0,
        0x4D, 0x48, 0x96, 0x3F, 0x79, 0x25, 0x98, 0x77, 0xB4, 0x9C, 0xD9, 0x06, 0x3A, 0xEA, 0xD3, 0xB7},
       "JTKVSB%%)wK0E.X)V>+}o?pNmC{O&4W4b!Ni{Lh6"},
      {{0, 0, 0, 0}, "00000"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "%nSc0"},
  };
  for (const auto& c : cases) {
    auto encoded = z85_encode(c.bytes);
    ASSERT_TRUE(encoded.ok()) << c.text;
    EXPECT_EQ(*encoded, c.text);
  }
}

TEST(Z85, RefusesLengthsThatAreNotWholeGroups) {
  for (std::size_t n : {1U, 2U, 3U, 5U, 15U}) {
    // Only the length matters here; the byte value is arbitrary.
    std::vector<std::uint8_t> bytes(n, 7);
    EXPECT_FALSE(z85_encode(bytes).ok()) << n;
  }
}

TEST(InvocationKey, IsTwentyZ85CharactersAndFreshEachTime) {
  const std::string alphabet =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    auto key = make_invocation_key();
    ASSERT_TRUE(key.ok());
    // 16 random bytes make four groups of five characters.
    ASSERT_EQ(key->size(), 20U);
    EXPECT_EQ(key->find_first_not_of(alphabet), std::string::npos) << *key;
    seen.insert(*key);
  }
  // A set drops duplicates, so 50 entries mean that no key repeated.
  EXPECT_EQ(seen.size(), 50U);
}

TEST(InvocationKey, ComparesWholeKeys) {
  EXPECT_TRUE(invocation_key_equals("abcdefghij0123456789", "abcdefghij0123456789"));
  EXPECT_FALSE(invocation_key_equals("abcdefghij0123456789", "abcdefghij012345678"));
  // Only the last character differs, so the comparison has to reach the end to notice it.
  EXPECT_FALSE(invocation_key_equals("abcdefghij0123456789", "abcdefghij0123456780"));
  EXPECT_FALSE(invocation_key_equals("abcdefghij0123456789", ""));
}

}  // namespace
}  // namespace korvinel
