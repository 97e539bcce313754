/*
 * Puts the whole configuration together from constants and built-in data, then checks the parts
 * without which the window could not show its page. The choice between development server and
 * embedded page comes first, because the origin, the start address and the permissions all follow
 * from it.
 */
#include "config/context.h"

#include "sql/sql_bridge.h"

namespace korvinel::config {

Result<Context> build_context() {
  Context c;
  c.identity = {"Korvinel Gaming POS", "1.0.1", "com.korvinel.gaming.pos",
                "Korvinel Gaming Lounge Management POS - Desktop Application"};

  WindowConfig main;
  main.label = "main";
  main.content = "index.html";
  main.title = "Korvinel Gaming - POS System";
  main.width = 1400;
  main.height = 900;
  main.min_width = 1024;
  main.min_height = 768;
  c.windows.push_back(std::move(main));

#ifdef KORVINEL_DEV_SERVER
  c.use_dev_server = true;
#endif
  c.dev_url = kDevUrl;
  c.frontend_dist = "../dist";
  c.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                    "icons/icon.ico"};
  c.sql_preload = {sql::kDatabaseAddress};
  c.content_security_policy = std::nullopt;
  c.window_icon = default_window_icon();
  c.page_origin = c.use_dev_server ? kDevOrigin : kAppOrigin;
  c.start_url = c.use_dev_server ? std::string(kDevUrl) : std::string(kAppOrigin) + "/";
  // Needs page_origin to be set already: admission compares origins as exact text, so the rules
  // must name the very origin the page is loaded from.
  c.permissions = main_window_permissions(c.page_origin);
  c.assets = &assets::embedded_assets();

  // Checks on the built-in data, so a broken build stops at start and not
  // with a blank window.
  if (c.assets->find("/index.html") == nullptr) return make_error("the embedded page has no /index.html");
  // Four bytes for each pixel: 256 x 256 needs 262144. The cast makes the product a size_t before
  // it can overflow an int.
  if (c.window_icon.rgba.size() != static_cast<std::size_t>(c.window_icon.width) * c.window_icon.height * 4) {
    return make_error("the window icon has the wrong size");
  }
  return c;
}

Result<Context> context_thread_main() { return build_context(); }

}  // namespace korvinel::config
