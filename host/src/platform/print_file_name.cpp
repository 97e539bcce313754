#include "platform/print_file_name.h"

#include <system_error>

#include "platform/download_names.h"

namespace korvinel::platform {

namespace {

constexpr std::string_view kExtension = ".pdf";
constexpr std::string_view kFallbackStem = "Report";
constexpr std::size_t kMaxNameBytes = 255;
constexpr int kMaxNumber = 9999;

bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Drops leading dots and spaces (no hidden file) and trailing ones (no
// "Report..pdf").
void trim(std::string& stem) {
  const auto first = stem.find_first_not_of(". ");
  stem.erase(0, first == std::string::npos ? stem.size() : first);
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
}

// Cuts `text` to at most `bytes` without splitting a UTF-8 sequence.
void cut_utf8(std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

// The file name's stem from a document title; empty when nothing usable is
// left.
std::string stem_of(std::string_view title) {
  std::string stem;
  stem.reserve(title.size());
  for (const char c : title) {
    char kept = c;
    if (c == '/' || c == '\\') {
      kept = '-';
    } else if (is_control(c)) {
      kept = ' ';
    }
    if (kept == ' ' && !stem.empty() && stem.back() == ' ') continue;
    stem.push_back(kept);
  }
  trim(stem);
  cut_utf8(stem, kMaxNameBytes - kExtension.size());
  trim(stem);
  return stem;
}

}  // namespace

std::string print_file_name(const std::vector<std::string_view>& titles) {
  for (const std::string_view title : titles) {
    if (std::string stem = stem_of(title); !stem.empty()) return stem + std::string(kExtension);
  }
  return std::string(kFallbackStem) + std::string(kExtension);
}

Result<std::filesystem::path> free_print_path(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return make_error("cannot create the download folder " + folder.string() + ": " + ec.message());
  for (int n = 0; n <= kMaxNumber; ++n) {
    const std::filesystem::path path = folder / numbered_name(name, n);
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return path;
    if (ec) return make_error("cannot look at " + path.string() + ": " + ec.message());
  }
  return make_error("no free file name for " + std::string(name) + " in " + folder.string());
}

}  // namespace korvinel::platform
