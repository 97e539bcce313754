/*
 * Finds embedded files by request path and hands out their decoded contents. AssetServer::serve
 * calls resolve, which decodes the path and tries one key after another in the table, and then
 * unpacks the Brotli stream unless an earlier request left the body in the cache. The content type
 * comes from the key that was found and not from the path that was asked for. The cache is the
 * only state that changes, and a mutex guards it.
 */
#include "config/assets.h"

#include <brotli/decode.h>

#include "config/asset_hash.h"
#include "core/logging.h"

namespace korvinel::assets {

const Asset* AssetTable::find(std::string_view key) const {
  // With no slots, the mask below would wrap around to all ones and the index would run outside
  // the span.
  if (slots.empty()) return nullptr;
  // The mask works as a remainder because the slot count is a power of two: with 8 slots, hash 29
  // gives slot 5.
  const std::int32_t index = slots[asset_hash(key, seed) & (slots.size() - 1)];
  if (index < 0) return nullptr;
  const Asset& candidate = entries[static_cast<std::size_t>(index)];
  // A key that is not in the table can still land on a used slot, so the full comparison decides.
  return candidate.key == key ? &candidate : nullptr;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Decodes in a single pass, so "%2541" becomes "%41" and not "A".
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string_view content_type_for(std::string_view key) {
  struct Type {
    std::string_view extension;
    std::string_view type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html"},   {".js", "text/javascript"},    {".mjs", "text/javascript"},
      {".css", "text/css"},     {".json", "application/json"}, {".png", "image/png"},
      {".jpg", "image/jpeg"},   {".jpeg", "image/jpeg"},       {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"}, {".webp", "image/webp"},       {".gif", "image/gif"},
      {".woff2", "font/woff2"}, {".woff", "font/woff"},        {".ttf", "font/ttf"},
      {".txt", "text/plain"},   {".wasm", "application/wasm"}, {".webmanifest", "application/manifest+json"},
      {".mp3", "audio/mpeg"},   {".wav", "audio/wav"},
  };
  // The order of the entries does not matter: each extension starts with its dot, so "x.mjs" does
  // not end with ".js". The comparison is case-sensitive.
  for (const auto& t : kTypes) {
    if (ends_with(key, t.extension)) return t.type;
  }
  return "application/octet-stream";
}

Result<std::vector<std::uint8_t>> decode_asset(const Asset& asset) {
  std::vector<std::uint8_t> out(asset.decoded_size);
  // Goes in as the room in the buffer and comes back as the number of bytes written, which is why
  // it is compared with the expected size afterwards.
  std::size_t size = out.size();
  // An empty file compresses to a one-byte stream; the decoder wants a
  // non-null output pointer even then.
  std::uint8_t spare = 0;
  const auto status =
      BrotliDecoderDecompress(asset.size, asset.data, &size, out.empty() ? &spare : out.data());
  if (status != BROTLI_DECODER_RESULT_SUCCESS || size != asset.decoded_size) {
    return make_error("the embedded asset " + std::string(asset.key) + " is damaged");
  }
  return out;
}

// Keeps a reference to the table, which must outlive the server.
AssetServer::AssetServer(const AssetTable& table, bool cache_decoded)
    : table_(table), cache_decoded_(cache_decoded) {}

const Asset* AssetServer::resolve(std::string_view path) const {
  std::string key = percent_decode(path);
  // The empty path has to be handled before front() is called on it.
  if (key.empty() || key == "/") key = "/index.html";
  if (key.front() != '/') key.insert(key.begin(), '/');
  if (const Asset* found = table_.find(key)) return found;

  auto log = log::host();
  // "/guide/" tries "/guide.html" and "/guide/index.html".
  std::string stem = key;
  while (stem.size() > 1 && stem.back() == '/') stem.pop_back();
  const std::string tries[] = {stem + ".html", stem + "/index.html", "/index.html"};
  std::string missing = key;
  for (const auto& next : tries) {
    log->debug("asset {} not found, trying {}", missing, next);
    if (const Asset* found = table_.find(next)) return found;
    missing = next;
  }
  return nullptr;
}

Result<Response> AssetServer::serve(std::string_view path) const {
  const Asset* asset = resolve(path);
  if (asset == nullptr) return make_error("the embedded page has no /index.html");
  Response response{std::string(asset->key), std::string(content_type_for(asset->key)), nullptr};
  if (cache_decoded_) {
    std::lock_guard lock(cache_mutex_);
    // Keyed by the address of the compressed data, so files that share a blob also share one
    // decoded body, while key and type stay their own.
    if (auto it = cache_.find(asset->data); it != cache_.end()) {
      response.body = it->second;
      return response;
    }
  }
  // Runs without the lock, so a slow decode holds up no other request. Two threads may decode the
  // same blob at once; emplace then keeps the first body, and the second thread answers with its
  // own equal copy.
  auto decoded = decode_asset(*asset);
  if (!decoded) return decoded.error();
  response.body = std::make_shared<const std::vector<std::uint8_t>>(std::move(*decoded));
  if (cache_decoded_) {
    std::lock_guard lock(cache_mutex_);
    cache_.emplace(asset->data, response.body);
  }
  return response;
}

}  // namespace korvinel::assets
