// Downloads from the page (a link with a download attribute, such as an
// exported CSV file or a saved chart picture) are saved in the user's
// download folder under their own names, never over a file already there.
// Platform layer only.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

namespace korvinel::platform {

// The user's download folder (XDG_DOWNLOAD_DIR), or ~/Downloads when none is
// set. Any thread.
std::filesystem::path user_download_dir();

// Saves every download that starts in `context`. GTK thread.
void save_downloads_in_user_folder(WebKitWebContext* context);

}  // namespace korvinel::platform
