// The window's downloads: saved in the user's download folder (downloads.h),
// and each one the window's own page started from one of its object URLs
// told to that page as it ends (bridge/download_report.h), so an export
// says "saved" only once its file is there. Platform layer only.
#pragma once

#include <webkit2/webkit2.h>

#include "platform/navigation_rule.h"

namespace korvinel::platform {

// Saves every download of `context` and tells the page how each ended; the
// page is the window's own when `rule` says its address is. GTK thread.
void save_downloads_and_tell_page(WebKitWebContext* context, NavigationRule rule);

}  // namespace korvinel::platform
