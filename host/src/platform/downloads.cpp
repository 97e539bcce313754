#include "platform/downloads.h"

#include <gio/gio.h>

#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "core/logging.h"
#include "platform/download_names.h"
#include "platform/gobject_ptr.h"

namespace korvinel::platform {

namespace {

constexpr const char* kReservedKey = "korvinel-reserved-path";
constexpr const char* kRefusedKey = "korvinel-refused";
constexpr const char* kEndedKey = "korvinel-on-ended";

using SharedEnded = std::shared_ptr<const DownloadEnded>;

// Hands the download's end to the context's listener, once. GTK thread.
void tell_ended(WebKitDownload* download, bridge::DownloadEnd end) {
  auto* slot = static_cast<SharedEnded*>(g_object_steal_data(G_OBJECT(download), kEndedKey));
  if (slot == nullptr) return;
  const SharedEnded on_ended = std::move(*slot);
  delete slot;
  if (*on_ended) (*on_ended)(download, end);
}

// GTK thread only, like every download signal.
DownloadReservations& reservations() {
  static DownloadReservations in_progress;
  return in_progress;
}

// Stops a download that cannot be saved, once the reason is logged: its
// "failed" that follows says nothing more. GTK thread.
void refuse(WebKitDownload* download) {
  g_object_set_data(G_OBJECT(download), kRefusedKey, GINT_TO_POINTER(1));
  webkit_download_cancel(download);
}

// GTK thread. The page's suggested name gets a file of its own first, so
// WebKit may write over that (empty) file and nothing else; the name stays
// this download's until it is over.
gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer) {
  const std::string name = safe_download_name(suggested != nullptr ? suggested : "");
  auto reserved = reservations().reserve(user_download_dir(), name);
  if (!reserved) {
    log::host()->error("cannot save the download {}: {}", name, reserved.error().message);
    refuse(download);
    return TRUE;
  }
  const std::string path = reserved.value().string();
  GError* raw = nullptr;
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, &raw));
  GErrorPtr error(raw);
  if (!uri) {
    log::host()->error("cannot save the download {}: {}", path, error ? error->message : "bad file name");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    reservations().release(path);
    refuse(download);
    return TRUE;
  }
  g_object_set_data_full(G_OBJECT(download), kReservedKey, g_strdup(path.c_str()), g_free);
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri.get());
  log::host()->debug("saving a download as {}", path);
  return TRUE;
}

// GTK thread.
void on_finished(WebKitDownload* download, gpointer) {
  // "failed" is followed by "finished"; only a success leaves the mark.
  if (const auto* path = static_cast<const char*>(g_object_get_data(G_OBJECT(download), kReservedKey))) {
    log::host()->info("saved the download {}", path);
    reservations().release(path);
    tell_ended(download, bridge::DownloadEnd::kSaved);
  }
  // A download that ends with neither (never given a place) was not saved.
  tell_ended(download, bridge::DownloadEnd::kFailed);
}

// GTK thread. The reserved file is this download's own, so a failed one
// leaves no empty or partial file behind.
void on_failed(WebKitDownload* download, GError* error, gpointer) {
  if (g_object_get_data(G_OBJECT(download), kRefusedKey) != nullptr) {
    tell_ended(download, bridge::DownloadEnd::kRefused);
    return;
  }
  const auto* reserved = static_cast<const char*>(g_object_get_data(G_OBJECT(download), kReservedKey));
  const bool said = error != nullptr && error->message != nullptr && error->message[0] != '\0';
  log::host()->error("the download {} failed: {}", reserved != nullptr ? reserved : "(before it was named)",
                     said ? error->message : "the page's file could not be read");
  if (reserved != nullptr) {
    std::error_code ec;
    std::filesystem::remove(reserved, ec);
    reservations().release(reserved);
    g_object_set_data(G_OBJECT(download), kReservedKey, nullptr);
  }
  tell_ended(download, bridge::DownloadEnd::kFailed);
}

// GTK thread; `data` is the context's SharedEnded.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  // Each download holds the listener itself: it may end after the context.
  g_object_set_data_full(G_OBJECT(download), kEndedKey, new SharedEnded(*static_cast<SharedEnded*>(data)),
                         [](gpointer slot) { delete static_cast<SharedEnded*>(slot); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), nullptr);
}

}  // namespace

std::filesystem::path user_download_dir() {
  if (const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); xdg != nullptr && xdg[0] == '/') {
    return xdg;
  }
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

void save_downloads_in_user_folder(WebKitWebContext* context, DownloadEnded on_ended) {
  g_signal_connect_data(
      context, "download-started", G_CALLBACK(on_download_started),
      new SharedEnded(std::make_shared<const DownloadEnded>(std::move(on_ended))),
      [](gpointer slot, GClosure*) { delete static_cast<SharedEnded*>(slot); }, GConnectFlags{});
}

void remove_unfinished_downloads() {
  for (const auto& [path, reason] : reservations().abandon_all()) {
    log::host()->error("cannot remove the unfinished download {}: {}", path.string(), reason);
  }
}

}  // namespace korvinel::platform
