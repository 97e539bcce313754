// Per-user folders named after the bundle identifier.
//
// On Linux the roaming and the local application-data folders are the same:
// $XDG_DATA_HOME/com.korvinel.gaming.pos, or ~/.local/share/... when
// XDG_DATA_HOME is unset or not absolute. Any thread; reads the environment.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvinel {

inline constexpr const char* kBundleIdentifier = "com.korvinel.gaming.pos";

inline std::filesystem::path user_data_base_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg);
  const char* home = std::getenv("HOME");
  std::filesystem::path base = (home != nullptr && home[0] != '\0') ? std::filesystem::path(home) : ".";
  return base / ".local" / "share";
}

// Where the database file lives (the roaming folder elsewhere).
inline std::filesystem::path roaming_app_data_dir() { return user_data_base_dir() / kBundleIdentifier; }

// Where the web view keeps its own data (the local folder elsewhere).
inline std::filesystem::path local_app_data_dir() { return user_data_base_dir() / kBundleIdentifier; }

}  // namespace korvinel
