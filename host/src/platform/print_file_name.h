// The file a printed report is offered under when the user prints it to a
// file: named after the printed document ("Expense Report.pdf"), in the
// download folder beside the downloads, and numbered like them ("Expense
// Report (1).pdf") rather than replacing a file already there. No GTK here.
// Any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace korvinel::platform {

// "<title>.pdf" from the first of `titles` that leaves a usable name once
// made one plain file name (the titles come from the page): folder
// separators become "-", control characters spaces, runs of spaces one,
// leading dots and spaces and trailing ones go, and the name stays within
// 255 bytes without splitting a character. "Report.pdf" when none does.
std::string print_file_name(const std::vector<std::string_view>& titles);

// The path to offer for `name` in `folder`: the name itself, or the first
// numbered name (numbered_name) that nothing is at, not even a dangling
// link. The folder is made when missing, as for a download; no file is
// made.
Result<std::filesystem::path> free_print_path(const std::filesystem::path& folder, std::string_view name);

}  // namespace korvinel::platform
