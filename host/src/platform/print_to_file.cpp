/*
 * Points a print operation's output at a PDF in the download folder before its dialog runs. The
 * titles are made valid UTF-8, reduced to one file name, matched to a free path and turned into a
 * file URI. The operation's settings are replaced only at the very end, so a failure on the way
 * logs a warning and leaves them as they were.
 */
#include "platform/print_to_file.h"

#include <gtk/gtk.h>

#include <string>

#include "core/logging.h"
#include "platform/downloads.h"
#include "platform/gobject_ptr.h"
#include "platform/print_file_name.h"

namespace korvinel::platform {

void offer_download_folder(WebKitPrintOperation* operation, const std::vector<std::string_view>& titles) {
  // The titles come from the page; the dialog shows the name as text.
  std::vector<std::string> valid;
  valid.reserve(titles.size());
  for (const std::string_view title : titles) {
    if (title.empty()) {
      // An empty view may hold a null pointer, which g_utf8_make_valid does not accept;
      // print_file_name passes over the empty string.
      valid.emplace_back();
      continue;
    }
    GCharPtr made_valid(g_utf8_make_valid(title.data(), static_cast<gssize>(title.size())));
    valid.emplace_back(made_valid.get());
  }
  // The views point into the strings of valid, so they are made only once that vector has stopped
  // growing.
  const std::string name = print_file_name(std::vector<std::string_view>(valid.begin(), valid.end()));
  auto path = free_print_path(user_download_dir(), name);
  if (!path) {
    log::host()->warn("the print dialog keeps its own folder for {}: {}", name, path.error().message);
    return;
  }
  GError* raw = nullptr;
  GCharPtr uri(g_filename_to_uri(path.value().c_str(), nullptr, &raw));
  GErrorPtr error(raw);
  if (!uri) {
    log::host()->warn("the print dialog keeps its own folder for {}: {}", path.value().string(),
                      error ? error->message : "bad file name");
    return;
  }
  GtkPrintSettings* current = webkit_print_operation_get_print_settings(operation);
  // Settings the operation already has are copied, so choices such as printer and paper stay and
  // only the output format and URI change.
  GObjectPtr<GtkPrintSettings> settings(current != nullptr ? gtk_print_settings_copy(current)
                                                           : gtk_print_settings_new());
  // GTK's file printer starts from the output URI, and its format menu from
  // the file format.
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(operation, settings.get());
  log::host()->debug("the print dialog offers {}", path.value().string());
}

}  // namespace korvinel::platform
