/*
 * Checks the download naming rules as pure string functions first, then the reserving of files
 * against a real temporary folder. The file tests build up state step by step, so the order of
 * reserving, writing, removing and releasing within each one decides which number comes next.
 * Removing a reserved file by hand stands for what the web view or a failed download does to it.
 */
#include "platform/download_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "sql/test_support.h"

namespace korvinel::platform {
namespace {

TEST(DownloadNames, SuggestedNamesBecomeOnePlainFileName) {
  // The cases cover both separators, leading dots, trailing dots and spaces, control bytes, and
  // three inputs that leave nothing and so fall back to "download".
  const std::pair<std::string, std::string> cases[] = {
      {"expenses_2025-01-05.csv", "expenses_2025-01-05.csv"},
      {"Analytics Revenue-2025-01-05.png", "Analytics Revenue-2025-01-05.png"},
      {"café.csv", "café.csv"},
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\boot.ini", "boot.ini"},
      {".hidden", "hidden"},
      {"report.csv. . ", "report.csv"},
      {"a\nb\tc\x7f.csv", "a_b_c_.csv"},
      {"", "download"},
      {"..", "download"},
      {"dir/", "download"},
  };
  for (const auto& [suggested, expected] : cases)
    EXPECT_EQ(safe_download_name(suggested), expected) << suggested;
}

TEST(DownloadNames, LongNamesKeepTheirExtensionAndWholeCharacters) {
  const std::string long_stem(300, 'x');
  const std::string kept = safe_download_name(long_stem + ".csv");
  // The stem is cut from 300 to 251 bytes, which with ".csv" fills the limit exactly.
  EXPECT_EQ(kept.size(), 255U);
  EXPECT_EQ(kept.substr(kept.size() - 4), ".csv");

  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "é";  // two bytes each
  const std::string cut = safe_download_name(accents + ".png");
  EXPECT_LE(cut.size(), 255U);
  // The stem may take 251 bytes, an odd number, so the cut must fall back to 250, or 125 whole
  // characters. An even remainder after the 4 bytes of ".png" shows that no half character was
  // left.
  EXPECT_EQ((cut.size() - 4) % 2, 0U) << "a character was split";

  // The name is already full, so the stem has to shrink again, from 251 to 246 bytes, to make room
  // for the 5 bytes of " (12)".
  const std::string numbered = numbered_name(kept, 12);
  EXPECT_LE(numbered.size(), 255U);
  EXPECT_EQ(numbered.substr(numbered.size() - 9), " (12).csv");
}

TEST(DownloadNames, NumberedNamesGoBeforeTheExtension) {
  EXPECT_EQ(numbered_name("report.csv", 0), "report.csv");
  EXPECT_EQ(numbered_name("report.csv", 1), "report (1).csv");
  // Only the last dot counts, so the number lands between "tar" and ".gz".
  EXPECT_EQ(numbered_name("archive.tar.gz", 2), "archive.tar (2).gz");
  EXPECT_EQ(numbered_name("README", 3), "README (3)");
  EXPECT_EQ(numbered_name("download", 1), "download (1)");
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DownloadNames, ReservingNeverReplacesAFile) {
  sql::testing::TempDir dir;
  const auto folder = dir.path() / "Downloads";  // made on the first download
  auto first = reserve_download_file(folder, "report.csv");
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first.value(), folder / "report.csv");
  // Content in the first file makes any later overwrite or truncation visible.
  std::ofstream(first.value()) << "kept";

  auto second = reserve_download_file(folder, "report.csv");
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value(), folder / "report (1).csv");
  EXPECT_EQ(read_file(folder / "report.csv"), "kept");
  EXPECT_EQ(std::filesystem::file_size(second.value()), 0U);

  // A folder in the way counts as taken too.
  std::filesystem::create_directory(folder / "chart (1).png");
  std::ofstream(folder / "chart.png") << "x";
  // "chart.png" is a file and "chart (1).png" a directory; exclusive creation reports both as
  // existing, so the search stops at 2.
  auto third = reserve_download_file(folder, "chart.png");
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(third.value(), folder / "chart (2).png");
}

// The threads share no DownloadReservations, so only the exclusive file creation keeps them apart.
TEST(DownloadNames, DownloadsOfOneNameAtOnceGetOneFileEach) {
  sql::testing::TempDir dir;
  // Sized up front so that the references held by the threads stay valid; each thread writes only
  // its own element, which needs no lock.
  std::vector<std::filesystem::path> paths(8);
  std::vector<std::thread> threads;
  for (auto& path : paths) {
    threads.emplace_back([&path, &dir] {
      auto reserved = reserve_download_file(dir.path(), "report.csv");
      if (reserved.ok()) path = reserved.value();
    });
  }
  for (auto& t : threads) t.join();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end()) << "two downloads share a file";
  // A failed reservation leaves its path empty. A single one would pass the duplicate check above,
  // so it is counted here.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), std::filesystem::path()), 0);
}

TEST(DownloadNames, ANameStaysTakenUntilItsDownloadIsOver) {
  sql::testing::TempDir dir;
  DownloadReservations reservations;
  auto first = reservations.reserve(dir.path(), "report.csv");
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first.value(), dir.path() / "report.csv");
  // The web view removes the empty file when it starts writing the download.
  std::filesystem::remove(first.value());

  // Nothing named "report.csv" is on disk now, so only the in-progress set can push this download
  // to "(1)".
  auto second = reservations.reserve(dir.path(), "report.csv");
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value(), dir.path() / "report (1).csv");

  // The first is saved; the second fails and its file goes.
  std::ofstream(first.value()) << "first";
  reservations.release(first.value());
  std::filesystem::remove(second.value());
  reservations.release(second.value());
  // "report.csv" is released but exists on disk, so it is still passed over; "report (1).csv" is
  // neither on disk nor in the set and is given out again.
  auto third = reservations.reserve(dir.path(), "report.csv");
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(third.value(), dir.path() / "report (1).csv");
  EXPECT_EQ(read_file(first.value()), "first");
}

TEST(DownloadNames, ClosingRemovesTheFilesOfDownloadsNotYetOver) {
  sql::testing::TempDir dir;
  DownloadReservations reservations;
  auto saved = reservations.reserve(dir.path(), "saved.csv");
  auto partial = reservations.reserve(dir.path(), "partial.csv");
  auto empty = reservations.reserve(dir.path(), "empty.png");
  ASSERT_TRUE(saved.ok() && partial.ok() && empty.ok());
  std::ofstream(saved.value()) << "all of it";
  // Releasing before the close is what spares this file: abandon_all touches only paths still in
  // the set.
  reservations.release(saved.value());
  std::ofstream(partial.value()) << "part of";
  std::ofstream(dir.path() / "already there.csv") << "mine";

  // An empty result means that no removal failed, not that there was nothing to remove.
  EXPECT_TRUE(reservations.abandon_all().empty());
  EXPECT_EQ(read_file(saved.value()), "all of it");
  EXPECT_EQ(read_file(dir.path() / "already there.csv"), "mine");
  EXPECT_FALSE(std::filesystem::exists(partial.value()));
  EXPECT_FALSE(std::filesystem::exists(empty.value()));
  // Forgotten, so their names are free again.
  auto again = reservations.reserve(dir.path(), "partial.csv");
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value(), dir.path() / "partial.csv");
}

TEST(DownloadNames, AFolderThatCannotBeMadeIsAnError) {
  sql::testing::TempDir dir;
  // A regular file where a parent folder is needed makes create_directories fail.
  std::ofstream(dir.path() / "file") << "x";
  auto reserved = reserve_download_file(dir.path() / "file" / "Downloads", "report.csv");
  ASSERT_FALSE(reserved.ok());
  // This wording comes from the folder step, so the match shows that the search ended before a
  // file was tried.
  EXPECT_NE(reserved.error().message.find("download folder"), std::string::npos);
}

}  // namespace
}  // namespace korvinel::platform
