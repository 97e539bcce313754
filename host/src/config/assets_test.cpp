/*
 * Checks the asset table and server against the folders they were packed from, by comparing
 * decoded bodies with the files on disk. A small fixture table covers fallbacks, logging, caching
 * and shared blobs, and the table built into the program is compared with its own build folder.
 * The tests of percent decoding and of a damaged blob need no table.
 */
#include "config/assets.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/logging.h"

namespace korvinel::assets {

const AssetTable& fixture_assets();  // packed from testdata/dist

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so the text can be compared byte for byte.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string body_text(const Response& r) { return std::string(r.body->begin(), r.body->end()); }

const fs::path kFixture = KORVINEL_FIXTURE_DIST;
// A name with spaces, which a request carries as "%20"; it is found only if the path is decoded
// before the lookup.
const std::string kPhoto =
    "/assets/WhatsApp Image 2025-10-22 at 11.12.35_fa6763ad_1761112003243-Co8DSVW_.jpg";

TEST(AssetServer, ServesPathsWithTheirFallbacksAndTypes) {
  struct Case {
    const char* request;
    std::string served;
    const char* type;
  };
  const Case cases[] = {
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"/index.html", "/index.html", "text/html"},
      {"/settings", "/index.html", "text/html"},  // a page route: the page starts again
      {"/api/health", "/index.html", "text/html"},
      {"/attached_assets/korvinel_logo.png", "/index.html", "text/html"},  // the manifest's icon path
      {"/INDEX.HTML", "/index.html", "text/html"},                         // keys are case-sensitive
      {"/manifest.json", "/manifest.json", "application/json"},
      {"/assets/index-Fx1.js", "/assets/index-Fx1.js", "text/javascript"},
      {"/assets/index-Fx2.css", "/assets/index-Fx2.css", "text/css"},
      {"/korvinel-logo.png", "/korvinel-logo.png", "image/png"},
      {"/assets/WhatsApp%20Image%202025-10-22%20at%2011.12.35_fa6763ad_1761112003243-Co8DSVW_.jpg", kPhoto,
       "image/jpeg"},
      {"/help", "/help.html", "text/html"},          // the key with ".html"
      {"/guide", "/guide/index.html", "text/html"},  // the key with "/index.html"
      {"/guide/", "/guide/index.html", "text/html"},
      {"/assets/empty.txt", "/assets/empty.txt", "text/plain"},
      {"/%zz/bad%2", "/index.html", "text/html"},
  };
  AssetServer server(fixture_assets());
  for (const auto& c : cases) {
    auto response = server.serve(c.request);
    ASSERT_TRUE(response.ok()) << c.request;
    EXPECT_EQ(response->served_key, c.served) << c.request;
    EXPECT_EQ(response->content_type, c.type) << c.request;
    // The leading slash is cut off because joining a path with an absolute one would drop the
    // fixture folder.
    EXPECT_EQ(body_text(*response), file_text(kFixture / c.served.substr(1))) << c.request;
  }
}

// "/api/health" matches nothing until the last fallback, so it passes through all three tries and
// leaves one line for each.
TEST(AssetServer, LogsEachFallbackAtDebugLevel) {
  log::install("app_lib=debug", log::ColorStyle::kNever);
  // Keeps up to 16 raw messages, so the payloads can be compared without the time stamp and level
  // that a formatted line may have.
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  log::host()->sinks().push_back(sink);
  AssetServer server(fixture_assets());
  ASSERT_TRUE(server.serve("/api/health").ok());
  // Takes the sink off the shared logger and raises the level before the checks that follow, so a
  // failed ASSERT among them leaves neither behind.
  log::host()->sinks().pop_back();
  log::host()->set_level(spdlog::level::err);
  const auto lines = sink->last_raw();
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0].payload, "asset /api/health not found, trying /api/health.html");
  EXPECT_EQ(lines[1].payload, "asset /api/health.html not found, trying /api/health/index.html");
  EXPECT_EQ(lines[2].payload, "asset /api/health/index.html not found, trying /index.html");
}

TEST(AssetServer, CachingGivesTheSameBodies) {
  AssetServer cached(fixture_assets(), true);
  auto first = cached.serve("/korvinel-logo.png");
  auto again = cached.serve("/assets/korvinel_logo-Fx3.png");  // shares the blob
  ASSERT_TRUE(first.ok() && again.ok());
  // Compares addresses, not contents: without the cache, each call would decode into a vector of
  // its own.
  EXPECT_EQ(first->body.get(), again->body.get());
  EXPECT_EQ(again->content_type, "image/png");
}

TEST(AssetTable, EveryFileHasAKeySlotAndIdenticalFilesShareABlob) {
  const AssetTable& table = fixture_assets();
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kFixture)) {
    // generic_string gives forward slashes on every platform, as the keys have.
    if (entry.is_regular_file()) files.insert("/" + fs::relative(entry.path(), kFixture).generic_string());
  }
  std::set<std::string> keys;
  std::set<const std::uint8_t*> blobs;
  for (const auto& asset : table.entries) {
    keys.emplace(asset.key);
    blobs.insert(asset.data);
    // Compares addresses, so a second entry with the same key would fail here even if its contents
    // were equal.
    EXPECT_EQ(table.find(asset.key), &asset) << asset.key;
  }
  EXPECT_EQ(keys, files);
  EXPECT_EQ(blobs.size(), files.size() - 1);  // the two logo files are one blob
  EXPECT_EQ(table.find("/korvinel-logo.png")->data, table.find("/assets/korvinel_logo-Fx3.png")->data);
  // A power of two shares no bit with the number below it: 8 & 7 is 0, but 6 & 5 is 4.
  EXPECT_EQ(table.slots.size() & (table.slots.size() - 1), 0U);
  // Near misses: find takes only the exact key, without the added slash or the fallbacks that the
  // server applies.
  for (const char* missing : {"/nope", "", "index.html", "/index.htm", "/index.html "}) {
    EXPECT_EQ(table.find(missing), nullptr) << missing;
  }
}

// The table compiled into the program holds exactly the built page.
TEST(EmbeddedAssets, HoldTheBuiltPageByteForByte) {
  const fs::path dist = KORVINEL_EMBEDDED_DIST;
  const AssetTable& table = embedded_assets();
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string key = "/" + fs::relative(entry.path(), dist).generic_string();
    const Asset* asset = table.find(key);
    ASSERT_NE(asset, nullptr) << key;
    auto decoded = decode_asset(*asset);
    ASSERT_TRUE(decoded.ok()) << key;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), file_text(entry.path())) << key;
  }
  // The loop shows that each file is in the table; the equal count then rules out entries that
  // have no file.
  EXPECT_EQ(table.entries.size(), files);
}

// The three escapes "%e2%82%b9" give the three UTF-8 bytes of one character, since decoding works
// on bytes. An escape cut short at the end of the text stays as it is.
TEST(PercentDecode, DecodesEscapesAndKeepsBrokenOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a%20b", "/a b"},   {"/%41%62", "/Ab"}, {"/%e2%82%b9", "/\xe2\x82\xb9"},
      {"/100%", "/100%"},   {"/%2", "/%2"},     {"/%g0", "/%g0"},
      {"/plain", "/plain"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percent_decode(in), out) << in;
}

TEST(AssetDecode, ReportsADamagedBlob) {
  const std::uint8_t garbage[] = {0x1b, 0xff, 0xff, 0xff, 0x00};
  // Built by hand with a promised size of 100 bytes, so decode_asset can be tested without a
  // table; the error must name the key.
  const Asset broken{"/broken.js", garbage, sizeof garbage, 100};
  auto decoded = decode_asset(broken);
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().message, "the embedded asset /broken.js is damaged");
}

}  // namespace
}  // namespace korvinel::assets
