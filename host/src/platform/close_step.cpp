#include "platform/close_step.h"

#include <webkit2/webkit2.h>

#include "core/logging.h"
#include "platform/gobject_ptr.h"
#include "platform/shell_state.h"

namespace korvinel::platform {

namespace {

// How long the page may take over its before-close step.
constexpr guint kBeforeCloseLimitMs = 2000;

// Waits for the page's own before-close step, if it installed one, so that a
// save still pending is written before the window goes.
constexpr const char* kBeforeCloseScript = R"JS(
const step = window.__KORVINEL_BEFORE_CLOSE__;
if (typeof step === "function") await step();
return true;
)JS";

// GTK thread.
void finish_closing(Shell& shell) {
  if (shell.closing == Closing::kClosed) return;
  shell.closing = Closing::kClosed;
  if (shell.close_timer != 0) {
    g_source_remove(shell.close_timer);
    shell.close_timer = 0;
  }
  if (shell.close_cancellable) g_cancellable_cancel(shell.close_cancellable.get());
  if (shell.window != nullptr) gtk_widget_destroy(shell.window);
}

void on_before_close_done(GObject* source, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  GObjectPtr<JSCValue> value(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &raw));
  GErrorPtr error(raw);
  // A cancelled step means the window is already closing (the time limit);
  // the Shell must not be touched then.
  if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  if (error) log::host()->debug("the page's before-close step failed: {}", error->message);
  finish_closing(*static_cast<Shell*>(data));
}

}  // namespace

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  if (shell.closing == Closing::kClosed) return FALSE;
  if (shell.closing == Closing::kWaitingForPage) return TRUE;  // already closing, within the limit
  shell.closing = Closing::kWaitingForPage;
  shell.close_cancellable.reset(g_cancellable_new());
  shell.close_timer = g_timeout_add(
      kBeforeCloseLimitMs,
      [](gpointer p) -> gboolean {
        auto& s = *static_cast<Shell*>(p);
        s.close_timer = 0;
        log::host()->warn("the page's before-close step did not finish within {} ms; closing",
                          kBeforeCloseLimitMs);
        finish_closing(s);
        return G_SOURCE_REMOVE;
      },
      &shell);
  webkit_web_view_call_async_javascript_function(shell.view, kBeforeCloseScript, -1, nullptr, nullptr,
                                                 nullptr, shell.close_cancellable.get(), on_before_close_done,
                                                 &shell);
  return TRUE;
}

}  // namespace korvinel::platform
