// Downloads from the page (a link with a download attribute, such as an
// exported CSV file or a saved chart picture) are saved in the user's
// download folder under their own names, never over a file already there.
// Platform layer only.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>

#include "bridge/download_report.h"

namespace korvinel::platform {

// The user's download folder (XDG_DOWNLOAD_DIR), or ~/Downloads when none is
// set. Any thread.
std::filesystem::path user_download_dir();

// Called on the GTK thread once for each download, when it has ended (saved,
// refused or failed); the download may be read then, not kept.
using DownloadEnded = std::function<void(WebKitDownload*, bridge::DownloadEnd)>;

// Saves every download that starts in `context` and tells `on_ended` how
// each ended. GTK thread.
void save_downloads_in_user_folder(WebKitWebContext* context, DownloadEnded on_ended);

// Removes the files of downloads that had not ended when the window closed,
// which would otherwise stay behind partly written. GTK thread, once the
// event loop is over.
void remove_unfinished_downloads();

}  // namespace korvinel::platform
