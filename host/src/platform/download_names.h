// Names for downloaded files: the page's suggested name made safe for one
// file in the download folder, and a free name beside the files already
// there ("report.csv", then "report (1).csv", "report (2).csv"). No GTK
// here. Any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace korvinel::platform {

// A plain file name from the name a page suggests: no folder parts, no
// control characters, no leading dots (no hidden files), at most 255 bytes
// (the extension kept); "download" when nothing usable is left.
std::string safe_download_name(std::string_view suggested);

// "report.csv" with n = 2 is "report (2).csv"; n = 0 gives the name itself.
std::string numbered_name(std::string_view name, int n);

// Creates an empty file for a download in `folder` (made if missing) under
// `name` or the first free numbered name, and returns its path. It never
// opens an existing file, so two downloads of the same name, even at the
// same time, get two files and nothing already there is replaced.
Result<std::filesystem::path> reserve_download_file(const std::filesystem::path& folder,
                                                    std::string_view name);

}  // namespace korvinel::platform
