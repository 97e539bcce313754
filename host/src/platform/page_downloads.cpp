#include "platform/page_downloads.h"

#include <string>
#include <utility>

#include "bridge/download_report.h"
#include "bridge/page_script.h"
#include "core/logging.h"
#include "platform/downloads.h"
#include "platform/gobject_ptr.h"
#include "platform/window_navigation.h"

namespace korvinel::platform {

namespace {

// Runs in the page: hands the report to the bridge script's download entry.
// Both are arguments, never spliced into the script.
constexpr const char* kDownloadEndedScript =
    "var told = globalThis[entry]; if (typeof told === 'function') told(report);";

void on_download_told(GObject* source, GAsyncResult* result, gpointer) {
  GError* raw = nullptr;
  GObjectPtr<JSCValue> value(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &raw));
  GErrorPtr error(raw);
  if (error) log::host()->debug("cannot tell the page how a download ended: {}", error->message);
}

// Tells the page that started a download how it ended, when it is the
// window's own page and the download one of its object URLs; a print view's
// download, or a foreign document's, is told to no one. GTK thread.
void tell_page_download_ended(const NavigationRule& rule, WebKitDownload* download, bridge::DownloadEnd end) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  const char* page = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  if (page == nullptr || !rule.is_own(page)) return;
  const std::string source = request_uri(webkit_download_get_request(download));
  if (source.rfind("blob:", 0) != 0 || !rule.is_own(source.substr(5))) return;
  const auto report = bridge::download_report(source, end);
  if (!report) return;
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&arguments, "{sv}", "entry", g_variant_new_string(bridge::kDownloadEndedEntry));
  g_variant_builder_add(&arguments, "{sv}", "report", g_variant_new_string(report->c_str()));
  webkit_web_view_call_async_javascript_function(view, kDownloadEndedScript, -1,
                                                 g_variant_builder_end(&arguments), nullptr, nullptr, nullptr,
                                                 on_download_told, nullptr);
}

}  // namespace

void save_downloads_and_tell_page(WebKitWebContext* context, NavigationRule rule) {
  save_downloads_in_user_folder(context,
                                [rule = std::move(rule)](WebKitDownload* download, bridge::DownloadEnd end) {
                                  tell_page_download_ended(rule, download, end);
                                });
}

}  // namespace korvinel::platform
