#include "platform/print_file_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "sql/test_support.h"

namespace korvinel::platform {
namespace {

TEST(PrintFileName, IsThePrintedDocumentsTitleMadeOnePlainFileName) {
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"Expense Report", "Korvinel Gaming Admin Panel"}, "Expense Report.pdf"},
      {{"admin - Transaction Report"}, "admin - Transaction Report.pdf"},
      {{"Café – Résumé"}, "Café – Résumé.pdf"},
      // An untitled frame's print goes by the window's page title.
      {{"", "Korvinel Gaming Admin Panel"}, "Korvinel Gaming Admin Panel.pdf"},
      {{" . ", "...", "Inventory Report"}, "Inventory Report.pdf"},
      {{"", ""}, "Report.pdf"},
      {{}, "Report.pdf"},
      // The title never leaves the folder nor hides the file.
      {{"../../.bashrc"}, "-..-.bashrc.pdf"},
      {{"/etc/passwd"}, "-etc-passwd.pdf"},
      {{"Sales 01/02\\2025"}, "Sales 01-02-2025.pdf"},
      {{".hidden"}, "hidden.pdf"},
      {{"Report. . "}, "Report.pdf"},
      {{"Stock\n\tReport\x01\x7f 2025"}, "Stock Report 2025.pdf"},
      {{"\n\r\t"}, "Report.pdf"},
  };
  for (const auto& [titles, expected] : cases) {
    EXPECT_EQ(print_file_name(titles), expected) << (titles.empty() ? "(none)" : std::string(titles.front()));
  }
}

TEST(PrintFileName, LongTitlesStayWithinOneFileNameWithWholeCharacters) {
  const std::string name = print_file_name({std::string(300, 'x')});
  EXPECT_EQ(name.size(), 255U);
  EXPECT_EQ(name.substr(name.size() - 4), ".pdf");

  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "é";  // two bytes each
  const std::string cut = print_file_name({accents});
  EXPECT_LE(cut.size(), 255U);
  EXPECT_EQ((cut.size() - 4) % 2, 0U) << "a character was split";

  // Cut to its limit, a title may end in a space, which goes too.
  std::string spaced(250, 'x');
  spaced += " yy";
  EXPECT_EQ(print_file_name({spaced}), std::string(250, 'x') + ".pdf");
}

TEST(PrintFileName, APrintIsOfferedAFreeNameAndNothingIsMade) {
  sql::testing::TempDir dir;
  const auto folder = dir.path() / "Downloads";  // made as for a download
  auto first = free_print_path(folder, "Expense Report.pdf");
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first.value(), folder / "Expense Report.pdf");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  // Each thing already at a name passes it over: a file, a folder, a link
  // to nothing.
  std::ofstream(folder / "Expense Report.pdf") << "first";
  std::filesystem::create_directory(folder / "Expense Report (1).pdf");
  std::filesystem::create_symlink(folder / "gone", folder / "Expense Report (2).pdf");
  auto next = free_print_path(folder, "Expense Report.pdf");
  ASSERT_TRUE(next.ok()) << next.error().message;
  EXPECT_EQ(next.value(), folder / "Expense Report (3).pdf");

  auto other = free_print_path(folder, "Inventory Report.pdf");
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(other.value(), folder / "Inventory Report.pdf");
}

TEST(PrintFileName, AFolderThatCannotBeMadeIsAnError) {
  sql::testing::TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  auto path = free_print_path(dir.path() / "file" / "Downloads", "Report.pdf");
  ASSERT_FALSE(path.ok());
  EXPECT_NE(path.error().message.find("download folder"), std::string::npos);
}

}  // namespace
}  // namespace korvinel::platform
