// Runs the built korvinel-asset-pack over a small page twice, changing one
// file in between: the blobs always hold the page's files as they are now,
// an unchanged file's blob is left as it was, and a blob file that no longer
// decodes is never taken for a file's contents.
#include <brotli/decode.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string decoded(const std::string& compressed, std::size_t size) {
  std::string out(size, '\0');
  std::size_t written = size;
  const auto rc =
      BrotliDecoderDecompress(compressed.size(), reinterpret_cast<const std::uint8_t*>(compressed.data()),
                              &written, reinterpret_cast<std::uint8_t*>(out.data()));
  return rc == BROTLI_DECODER_RESULT_SUCCESS && written == size ? out : "<does not decode>";
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "korvinel-pack-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(AssetPack, PacksAgainOnlyWhatChangedAndAlwaysWhatThePageHolds) {
  TempFolder dir;
  const fs::path dist = dir.path() / "dist";
  const fs::path out = dir.path() / "out";
  fs::create_directories(dist / "assets");
  std::map<std::string, std::string> files = {
      {"index.html", "<!doctype html><title>page</title>"},
      {"assets/big.js", std::string(200000, 'a') + "big"},
      {"assets/small.js", "console.log(1);"},
  };
  const auto pack = [&] {
    for (const auto& [name, text] : files) write(dist / name, text);
    const std::string command = std::string(KORVINEL_ASSET_PACK) + " --dist '" + dist.string() + "' --out '" +
                                out.string() + "' --name page >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  // Every blob file, decoded, against every file of the page: the same set
  // of contents (the packer sorts files by path, one blob per content).
  const auto expect_blobs_hold_the_page = [&] {
    std::vector<std::string> contents;
    for (const auto& [name, text] : files) contents.push_back(text);
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> blobs;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const fs::path blob = out / "blobs" / (std::to_string(i) + ".br");
      std::string text;
      for (const auto& content : contents) {
        if (decoded(read(blob), content.size()) == content) text = content;
      }
      blobs.push_back(text);
    }
    std::sort(blobs.begin(), blobs.end());
    EXPECT_EQ(blobs, contents);
  };

  pack();
  expect_blobs_hold_the_page();
  const std::string table = read(out / "page_assets.cpp");
  std::map<fs::path, fs::file_time_type> written;
  for (const auto& entry : fs::directory_iterator(out / "blobs"))
    written[entry.path()] = entry.last_write_time();

  // The same page again: nothing is rewritten.
  pack();
  for (const auto& [path, time] : written) EXPECT_EQ(fs::last_write_time(path), time) << path;
  EXPECT_EQ(read(out / "page_assets.cpp"), table);

  // One file changed, and a blob file left damaged: the page is packed as
  // it is now.
  files["assets/small.js"] = "console.log(2);";
  write(out / "blobs" / "0.br", "not brotli");
  pack();
  expect_blobs_hold_the_page();
}

}  // namespace
