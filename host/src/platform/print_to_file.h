// Printing to a file from the system's print dialog ("Print to File") offers
// the user's download folder, where the downloads go, and a PDF named after
// the printed report, numbered rather than replacing a file already there
// (print_file_name.h). The dialog stays as it is otherwise: the user may
// still pick a printer or another folder. Platform layer only.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>
#include <vector>

namespace korvinel::platform {

// Gives `operation` that default output, named after the first usable one of
// `titles` (the printed document's title first). When the download folder
// cannot be made or has no free name, the dialog keeps its own default. GTK
// thread, before the print dialog runs.
void offer_download_folder(WebKitPrintOperation* operation, const std::vector<std::string_view>& titles);

}  // namespace korvinel::platform
