/*
 * Checks the JSON text built for a finished download by parsing it back: for each way a download
 * can end, for sources that get no report, and for an address holding quotes, markup and broken
 * UTF-8.
 */
#include "bridge/download_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace korvinel::bridge {
namespace {

TEST(DownloadReport, TellsTheAddressAndTheEndOfAnObjectUrlDownload) {
  const std::string source = "blob:korvinel://localhost/0b6f6a55-1d3e-4f51-9b43-6c2f0e1d2a77";
  struct Case {
    DownloadEnd end;
    bool saved;
    bool has_reason;
  };
  for (const Case& c : {Case{DownloadEnd::kSaved, true, false}, Case{DownloadEnd::kRefused, false, true},
                        Case{DownloadEnd::kFailed, false, true}}) {
    const auto text = download_report(source, c.end);
    ASSERT_TRUE(text.has_value());
    const auto report = nlohmann::json::parse(*text);
    EXPECT_EQ(report.at("url"), source);
    EXPECT_EQ(report.at("saved"), c.saved);
    EXPECT_EQ(report.contains("reason"), c.has_reason);
    if (c.has_reason) {
      EXPECT_FALSE(report.at("reason").get<std::string>().empty());
    }
  }
}

TEST(DownloadReport, TellsNothingAboutOtherSources) {
  // The blob: prefix counts only at the start, so the address with blob:x in its path gets no
  // report either.
  for (const char* source :
       {"data:image/png;base64,AAAA", "korvinel://localhost/report.csv", "https://example.com/blob:x", ""}) {
    EXPECT_FALSE(download_report(source, DownloadEnd::kSaved).has_value()) << source;
  }
  // 5 + 4096 = 4101 characters is over the limit of 2048, so even a blob: address gives nothing.
  EXPECT_FALSE(download_report("blob:" + std::string(4096, 'a'), DownloadEnd::kFailed).has_value());
}

TEST(DownloadReport, StaysValidJsonWhateverTheAddressHolds) {
  // Quotes, a script end and bytes that are not UTF-8 come out as JSON data.
  const std::string source = "blob:korvinel://localhost/\"</script>\\\n\xff\xfe";
  const auto text = download_report(source, DownloadEnd::kFailed);
  ASSERT_TRUE(text.has_value());
  const auto report = nlohmann::json::parse(*text);
  // Only the front is compared: the two trailing bytes, 0xff and 0xfe, were replaced and do not
  // come back as they were.
  EXPECT_EQ(report.at("url").get<std::string>().rfind("blob:korvinel://localhost/\"</script>\\\n", 0), 0u);
  EXPECT_EQ(text->find('\n'), std::string::npos);
}

}  // namespace
}  // namespace korvinel::bridge
