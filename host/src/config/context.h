// The built-in configuration: identity, the one window, build settings,
// bundle icons, the window icon, the SQL bridge's preload list, the page's
// security settings, the command permissions and the embedded assets.
// Nothing is read from a file at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/permissions.h"
#include "config/assets.h"
#include "core/result.h"

namespace korvinel::config {

// The host's own origin, on which the embedded page is served.
inline constexpr const char* kAppScheme = "korvinel";
inline constexpr const char* kAppHost = "localhost";
inline constexpr const char* kAppOrigin = "korvinel://localhost";
// Used only by development builds (KORVINEL_DEV_SERVER=ON).
inline constexpr const char* kDevUrl = "http://localhost:5173/";
inline constexpr const char* kDevOrigin = "http://localhost:5173";

struct Identity {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
};

struct WindowConfig {
  std::string label;
  std::string content;  // the embedded page, relative to the origin
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool centered = true;
  bool resizable = true;
  bool decorated = true;
  bool focused = true;
  bool visible = true;
  bool fullscreen = false;
};

struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // 8-bit RGBA, rows top to bottom
};

struct Context {
  Identity identity;
  std::vector<WindowConfig> windows;
  // Development builds load the page from dev_url instead of the table.
  bool use_dev_server = false;
  std::string dev_url;
  std::string frontend_dist;
  std::vector<std::string> bundle_icons;
  std::vector<std::string> sql_preload;
  // None: answers carry no Content-Security-Policy header.
  std::optional<std::string> content_security_policy;
  WindowIcon window_icon;
  bridge::PermissionTable permissions;
  const assets::AssetTable* assets = nullptr;
  // The origin the page is served from (and that the permissions name).
  std::string page_origin;
  std::string start_url;
};

// The complete configuration value. Pure: it reads no file and no
// environment variable. Any thread (run calls it on the configuration
// thread).
Result<Context> build_context();

// The body of the configuration thread: builds the context and hands it back.
Result<Context> context_thread_main();

// The 93 commands the page of the window "main" may call, from `origin`.
bridge::PermissionTable main_window_permissions(const std::string& origin);

// The window's default icon, drawn in code: 256 x 256 RGBA.
WindowIcon default_window_icon();

}  // namespace korvinel::config
