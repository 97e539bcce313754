// The hash of the embedded asset table. The build-time packer picks a seed
// that gives every key its own slot; the host uses the same function to look
// keys up. Header-only and free of dependencies so the packer can share it.
// Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvinel::assets {

constexpr std::uint32_t asset_hash(std::string_view key, std::uint32_t seed) {
  std::uint32_t h = 2166136261U ^ (seed * 0x9E3779B9U);
  for (char c : key) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619U;
  }
  // Final avalanche so that the low bits (the slot) depend on every byte.
  h ^= h >> 16;
  h *= 0x85EBCA6BU;
  h ^= h >> 13;
  h *= 0xC2B2AE35U;
  h ^= h >> 16;
  return h;
}

}  // namespace korvinel::assets
