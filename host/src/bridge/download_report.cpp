#include "bridge/download_report.h"

#include <nlohmann/json.hpp>

namespace korvinel::bridge {

namespace {

// An object URL is "blob:" and its page's origin and a random id; far
// shorter than this.
constexpr std::size_t kLongestSource = 2048;

const char* reason_of(DownloadEnd end) {
  switch (end) {
    case DownloadEnd::kSaved:
      return nullptr;
    case DownloadEnd::kRefused:
      return "The file could not be given a place in the download folder.";
    case DownloadEnd::kFailed:
      return "The file could not be read or written.";
  }
  return "The file was not saved.";
}

}  // namespace

std::optional<std::string> download_report(std::string_view source_uri, DownloadEnd end) {
  if (source_uri.rfind("blob:", 0) != 0 || source_uri.size() > kLongestSource) return std::nullopt;
  nlohmann::json report{{"url", std::string(source_uri)}, {"saved", end == DownloadEnd::kSaved}};
  if (const char* reason = reason_of(end)) report["reason"] = reason;
  return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace korvinel::bridge
