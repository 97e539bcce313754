/*
 * Turns a page's suggested file name into an empty file that belongs to one download. A suggestion
 * is first reduced to a plain name; first_free_path then walks the numbered variants of that name
 * and lets a callback claim one. reserve_download_file supplies a callback that claims by creating
 * the file, and DownloadReservations adds the set of paths still in use, which it consults before
 * the disk. That set has no lock, and a path stays in it until release or abandon_all.
 */
#include "platform/download_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace korvinel::platform {

namespace {

constexpr std::size_t kMaxNameBytes = kMaxFileNameBytes;
constexpr int kMaxNumber = 9999;

// The extension starts at the last dot, unless that dot begins the name.
std::size_t extension_start(std::string_view name) {
  // A name such as ".bashrc" counts as all stem with an empty extension, while "archive.tar.gz"
  // splits at index 11, before ".gz".
  const auto dot = name.rfind('.');
  return (dot == std::string_view::npos || dot == 0) ? name.size() : dot;
}

}  // namespace

std::string_view cut_utf8(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // Reading text[end] is in range because text is longer than bytes here. Continuation bytes have
  // the form 10xxxxxx, so the loop steps back to a lead byte: "éé" (4 bytes) cut to 3 ends at 2
  // and keeps one "é".
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string safe_download_name(std::string_view suggested) {
  // Only the last path part counts, whichever separator the page used.
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  name.reserve(suggested.size());
  for (const char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned copy matters: where char is signed, UTF-8 bytes from 0x80 up would compare as
    // negative and be replaced.
    name.push_back(byte < 0x20 || byte == 0x7F ? '_' : c);
  }
  const auto first = name.find_first_not_of(". ");
  name.erase(0, first == std::string::npos ? name.size() : first);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  if (name.empty()) return "download";
  if (name.size() > kMaxNameBytes) {
    const std::size_t ext_at = extension_start(name);
    std::string_view ext = std::string_view(name).substr(ext_at);
    // An extension over 127 bytes is dropped, which also keeps the subtraction below from
    // wrapping. With 300 letters and ".csv", the stem gets 255 - 4 = 251 bytes.
    if (ext.size() > kMaxNameBytes / 2) ext = {};
    std::string stem(cut_utf8(std::string_view(name).substr(0, ext_at), kMaxNameBytes - ext.size()));
    name = stem + std::string(ext);
  }
  return name;
}

std::string numbered_name(std::string_view name, int n) {
  if (n == 0) return std::string(name);
  const std::string suffix = " (" + std::to_string(n) + ")";
  const std::size_t ext_at = extension_start(name);
  std::string_view stem = name.substr(0, ext_at);
  const std::string_view ext = name.substr(ext_at);
  // Keep the numbered name within the file-name limit too.
  const std::size_t room =
      kMaxNameBytes > suffix.size() + ext.size() ? kMaxNameBytes - suffix.size() - ext.size() : 0;
  stem = cut_utf8(stem, room);
  return std::string(stem) + suffix + std::string(ext);
}

Result<std::filesystem::path> first_free_path(
    const std::filesystem::path& folder, std::string_view name,
    const std::function<Result<Claim>(const std::filesystem::path&)>& claim) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return make_error("cannot create the download folder " + folder.string() + ": " + ec.message());
  for (int n = 0; n <= kMaxNumber; ++n) {
    const std::filesystem::path path = folder / numbered_name(name, n);
    auto claimed = claim(path);
    // Only kTaken moves on to the next number; an error would otherwise be retried up to 10000
    // times.
    if (!claimed) return claimed.error();
    if (claimed.value() == Claim::kClaimed) return path;
  }
  return make_error("no free file name for " + std::string(name) + " in " + folder.string());
}

Result<std::filesystem::path> reserve_download_file(
    const std::filesystem::path& folder, std::string_view name,
    const std::function<bool(const std::filesystem::path&)>& taken) {
  return first_free_path(folder, name, [&taken](const std::filesystem::path& path) -> Result<Claim> {
    if (taken && taken(path)) return Claim::kTaken;
    // O_CREAT with O_EXCL checks and creates in one step, so threads or processes racing for a
    // name cannot both succeed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return Claim::kClaimed;
    }
    if (errno == EEXIST) return Claim::kTaken;
    return make_error("cannot create " + path.string() + ": " + std::strerror(errno));
  });
}

Result<std::filesystem::path> DownloadReservations::reserve(const std::filesystem::path& folder,
                                                            std::string_view name) {
  auto reserved = reserve_download_file(
      folder, name, [this](const std::filesystem::path& path) { return in_progress_.contains(path); });
  // Recorded only on success; release must be given an equal path to free it.
  if (reserved) in_progress_.insert(reserved.value());
  return reserved;
}

void DownloadReservations::release(const std::filesystem::path& path) { in_progress_.erase(path); }

std::vector<std::pair<std::filesystem::path, std::string>> DownloadReservations::abandon_all() {
  std::vector<std::pair<std::filesystem::path, std::string>> kept;
  for (const auto& path : in_progress_) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Removing a file that is already gone sets no error, so it is not reported.
    if (ec) kept.emplace_back(path, ec.message());
  }
  in_progress_.clear();
  return kept;
}

}  // namespace korvinel::platform
