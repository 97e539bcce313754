// Names for downloaded files: the page's suggested name made safe for one
// file in the download folder, and a free name beside the files already
// there ("report.csv", then "report (1).csv", "report (2).csv"). No GTK
// here. Any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace korvinel::platform {

// The most bytes a file name may have.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// `text` cut to at most `bytes` without splitting a UTF-8 sequence.
std::string_view cut_utf8(std::string_view text, std::size_t bytes);

// A plain file name from the name a page suggests: no folder parts, no
// control characters, no leading dots (no hidden files), at most 255 bytes
// (the extension kept); "download" when nothing usable is left.
std::string safe_download_name(std::string_view suggested);

// "report.csv" with n = 2 is "report (2).csv"; n = 0 gives the name itself.
std::string numbered_name(std::string_view name, int n);

// What offering a path to a claim found: something already there, or the
// path is now the caller's.
enum class Claim { kTaken, kClaimed };

// Makes `folder` when missing, then offers `claim` the path of `name` in it
// and after it each numbered name up to "(9999)", and returns the first path
// it claims. An error from `claim` ends the search with it.
Result<std::filesystem::path> first_free_path(
    const std::filesystem::path& folder, std::string_view name,
    const std::function<Result<Claim>(const std::filesystem::path&)>& claim);

// Creates an empty file for a download in `folder` (made if missing) under
// `name` or the first free numbered name, and returns its path. It never
// opens an existing file, so two downloads of the same name, even at the
// same time, get two files and nothing already there is replaced. A path
// for which `taken` answers true is passed over as if a file were there.
Result<std::filesystem::path> reserve_download_file(
    const std::filesystem::path& folder, std::string_view name,
    const std::function<bool(const std::filesystem::path&)>& taken = nullptr);

// The files of the downloads in progress. The web view removes a download's
// reserved (empty) file when it starts to write there, so the folder alone
// would give that name to the next download too and one file would end up
// with both; a name stays taken here until its download is over. One thread
// only (the GTK thread).
class DownloadReservations {
 public:
  // A file for a new download, as reserve_download_file makes it, passing
  // over the files of the downloads in progress.
  Result<std::filesystem::path> reserve(const std::filesystem::path& folder, std::string_view name);
  // The download of `path` is over (saved, failed or cancelled).
  void release(const std::filesystem::path& path);
  // Removes the files of the downloads not yet over and forgets them: the
  // program is closing, and they would stay behind empty or partly written.
  // Returns the files it could not remove, each with the reason.
  std::vector<std::pair<std::filesystem::path, std::string>> abandon_all();

 private:
  std::set<std::filesystem::path> in_progress_;
};

}  // namespace korvinel::platform
