// The embedded web assets and how the host serves them.
//
// The table is made at build time by korvinel-asset-pack from the page's
// build folder: every file Brotli-compressed, identical contents sharing one
// blob, and a slot array indexed by asset_hash(key, seed) & (slots - 1) in
// which every key has a slot of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/result.h"

namespace korvinel::assets {

struct Asset {
  std::string_view key;      // "/index.html"
  const std::uint8_t* data;  // Brotli stream
  std::size_t size;
  std::size_t decoded_size;
};

struct AssetTable {
  std::span<const Asset> entries;
  std::span<const std::int32_t> slots;  // index into entries, or -1; size is a power of two
  std::uint32_t seed;

  // One hash and one comparison. Keys are case-sensitive. Any thread.
  [[nodiscard]] const Asset* find(std::string_view key) const;
};

// The table built from the page's build folder (dist/).
const AssetTable& embedded_assets();

// "%20" and the like decoded; a "%" not followed by two hex digits stays.
std::string percent_decode(std::string_view text);

// By the extension of the key that is served.
std::string_view content_type_for(std::string_view key);

Result<std::vector<std::uint8_t>> decode_asset(const Asset& asset);

// The header that every asset answer carries besides its content type.
inline constexpr const char* kAllowOriginHeader = "Access-Control-Allow-Origin";

struct Response {
  std::string served_key;  // the key actually served, after the fallbacks
  std::string content_type;
  std::shared_ptr<const std::vector<std::uint8_t>> body;
};

// Serves the host's own origin. Any thread (requests are decoded on the worker
// pool). With caching on, decoded bodies are kept for the life of the server.
class AssetServer {
 public:
  explicit AssetServer(const AssetTable& table, bool cache_decoded = false);

  // `path` is the request's path as it arrived (percent-encoded). Looks up
  // the key, then the key with ".html", the key with "/index.html", and last
  // "/index.html", logging each miss at debug level.
  [[nodiscard]] Result<Response> serve(std::string_view path) const;

  // The asset a path resolves to, after the fallbacks; nullptr only when the
  // table has no "/index.html" either.
  [[nodiscard]] const Asset* resolve(std::string_view path) const;

 private:
  const AssetTable& table_;
  bool cache_decoded_;
  mutable std::mutex cache_mutex_;
  mutable std::unordered_map<const std::uint8_t*, std::shared_ptr<const std::vector<std::uint8_t>>> cache_;
};

}  // namespace korvinel::assets
