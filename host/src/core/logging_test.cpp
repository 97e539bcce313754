/*
 * Covers parsing of the colour setting and the levels a filter gives to named loggers. The sink is
 * process-wide, so the filter test must be the first to install it.
 */
#include "core/logging.h"

#include <gtest/gtest.h>

namespace korvinel::log {
namespace {

TEST(LogStyle, ParsesTheColourSetting) {
  // Matching is exact and case-sensitive, so "ALWAYS" falls back to automatic.
  const std::vector<std::pair<std::optional<std::string_view>, ColorStyle>> cases = {
      {"always", ColorStyle::kAlways},  {"never", ColorStyle::kNever},
      {"auto", ColorStyle::kAutomatic}, {"ALWAYS", ColorStyle::kAutomatic},
      {"", ColorStyle::kAutomatic},     {std::nullopt, ColorStyle::kAutomatic},
  };
  for (const auto& [value, style] : cases) {
    EXPECT_EQ(parse_color_style(value), style) << value.value_or("<unset>");
  }
}

// One process installs once, so the filter cases share one install.
TEST(LogFilter, PerLoggerLevelsOverrideTheGlobalOne) {
  // Without a sink, get() returns a silenced logger and does not register it.
  EXPECT_EQ(get("before_install")->level(), spdlog::level::off);
  ASSERT_TRUE(install("warn,app_lib=debug,quiet_one=off", ColorStyle::kNever));
  EXPECT_EQ(host()->level(), spdlog::level::debug);
  EXPECT_EQ(host()->name(), "app_lib");
  EXPECT_EQ(get("quiet_one")->level(), spdlog::level::off);
  // Not named in the filter, so it takes the global level, warn.
  EXPECT_EQ(get("anyone_else")->level(), spdlog::level::warn);
  EXPECT_EQ(get("anyone_else"), get("anyone_else"));
  // A second install keeps the first.
  EXPECT_FALSE(install("trace", ColorStyle::kNever));
  EXPECT_EQ(get("anyone_else")->level(), spdlog::level::warn);
}

}  // namespace
}  // namespace korvinel::log
