// What the page is told about a download it started: one JSON text, handed
// to the page's download entry (page_script.h) as data, never as script.
// Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvinel::bridge {

enum class DownloadEnd {
  kSaved,    // the whole file is in the download folder
  kRefused,  // the host found no place for it (the folder cannot be made, say)
  kFailed,   // the web view could not read or write it
};

// {"url": <source>, "saved": true}, or with "saved": false and a "reason"
// the page may log (it names no folder or file). Only a blob: address, one
// the page made for this download and waits on, is told; for any other
// source (a data: address, say) there is nothing to tell: nullopt.
std::optional<std::string> download_report(std::string_view source_uri, DownloadEnd end);

}  // namespace korvinel::bridge
