/*
 * Picks the file name a print is offered under and a path for it that is still free.
 * print_file_name runs the titles in order through stem_of, where an empty stem means the next
 * title is tried. free_print_path leaves the numbering to first_free_path and supplies only the
 * check that decides whether a candidate is free.
 */
#include "platform/print_file_name.h"

#include <system_error>

#include "platform/download_names.h"

namespace korvinel::platform {

namespace {

constexpr std::string_view kExtension = ".pdf";
constexpr std::string_view kFallbackStem = "Report";

bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes of a multi-byte UTF-8 character are negative where char is signed, and without the cast
  // they would count as below 0x20.
  return byte < 0x20 || byte == 0x7F;
}

// Drops leading dots and spaces (no hidden file) and trailing ones (no
// "Report..pdf").
void trim(std::string& stem) {
  const auto first = stem.find_first_not_of(". ");
  stem.erase(0, first == std::string::npos ? stem.size() : first);
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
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
  stem.resize(cut_utf8(stem, kMaxFileNameBytes - kExtension.size()).size());
  // The cut can leave a new space or dot at the end: 250 letters followed by " yy" are cut to 251
  // bytes, the last of them the space.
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
  return first_free_path(folder, name, [](const std::filesystem::path& path) -> Result<Claim> {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    // Tested before ec, because a missing path may set ec too, and here it is the wanted answer
    // rather than a failure.
    if (status.type() == std::filesystem::file_type::not_found) return Claim::kClaimed;
    if (ec) return make_error("cannot look at " + path.string() + ": " + ec.message());
    return Claim::kTaken;
  });
}

}  // namespace korvinel::platform
