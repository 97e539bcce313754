/*
 * Opens the windows a page asks for as print views and steers printing from them and from the main
 * window. on_create asks the shell's rule about the address and may build a PrintView, which
 * shell.print_views owns until its window is destroyed. on_print_title keeps a frame's title in
 * the shell for the on_print that follows, which uses it once. A print view asked to close while a
 * print is running stays until the count of running prints is back at zero.
 */
#include "platform/print_views.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/logging.h"
#include "platform/gobject_ptr.h"
#include "platform/print_to_file.h"
#include "platform/window_navigation.h"

namespace korvinel::platform {

namespace {

// A print view's "decide-policy". GTK thread; `data` is the PrintView.
gboolean on_print_view_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer data) {
  auto& shell = *static_cast<PrintView*>(data)->shell;
  // Only navigations and new windows are judged here; FALSE leaves a response to WebKit's default
  // handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return apply_verdict(shell, decision, shell.rule.new_window(uri), uri);
  // The rule is also told whether the user caused the navigation, so it can judge a click and a
  // script's own navigation differently.
  return apply_verdict(
      shell, decision,
      shell.rule.print_view_navigation(uri, webkit_navigation_action_is_user_gesture(action)), uri);
}

// Returns a shared pointer so that on_print can derive a weak one from it; null means the view is
// not a print view.
std::shared_ptr<PrintView> print_view_of(Shell& shell, WebKitWebView* view) {
  for (const auto& pv : shell.print_views) {
    if (pv->view == view) return pv;
  }
  return nullptr;
}

// The page closes a print view right after print(); the view stays until its
// print job has been handed over. GTK thread.
void close_print_view_when_done(PrintView& pv) {
  if (pv.printing > 0 || pv.window == nullptr) return;
  GtkWidget* window = pv.window;
  // Cleared before the destroy call, which runs the "destroy" handler at once. That handler drops
  // the list's reference and may free pv, so pv must not be touched afterwards.
  pv.window = nullptr;
  gtk_widget_destroy(window);
}

// Appends one line per request, the kind and the view's title with a tab between; a view without a
// title leaves the second field empty.
void record_print_request(const std::filesystem::path& record, const char* kind, WebKitWebView* view) {
  const char* title = webkit_web_view_get_title(view);
  std::ofstream out(record, std::ios::app);
  out << kind << '\t' << (title != nullptr ? title : "") << '\n';
  if (!out) log::host()->error("cannot record a print request in {}", record.string());
}

// GTK thread.
const char* title_of(WebKitWebView* view) {
  const char* title = view != nullptr ? webkit_web_view_get_title(view) : nullptr;
  return title != nullptr ? title : "";
}

// GTK thread.
GtkWidget* open_print_view(Shell& shell, WebKitWebView* opener) {
  auto pv = std::make_shared<PrintView>();
  pv->shell = &shell;
  // A related view shares the opener's web process, which WebKit requires of a view returned from
  // "create".
  GtkWidget* view_widget = webkit_web_view_new_with_related_view(opener);
  pv->view = WEBKIT_WEB_VIEW(view_widget);
  pv->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Stands in until the document has a title of its own; the "notify::title" handler below then
  // takes over and ignores empty titles.
  gtk_window_set_title(GTK_WINDOW(pv->window), shell.setup.context.windows.front().title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(pv->window), 900, 700);
  gtk_window_set_transient_for(GTK_WINDOW(pv->window), GTK_WINDOW(shell.window));
  gtk_window_set_position(GTK_WINDOW(pv->window), GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(pv->window), TRUE);
  gtk_container_add(GTK_CONTAINER(pv->window), view_widget);

  PrintView* raw = pv.get();
  g_signal_connect(pv->view, "decide-policy", G_CALLBACK(on_print_view_decide_policy), raw);
  g_signal_connect(pv->view, "create", G_CALLBACK(on_create), &shell);
  g_signal_connect(pv->view, "print", G_CALLBACK(on_print), &shell);
  // The window stays hidden until WebKit reports the view ready, as "create" must return before
  // the new view loads anything.
  g_signal_connect(pv->view, "ready-to-show", G_CALLBACK(+[](WebKitWebView*, gpointer p) {
                     auto* view = static_cast<PrintView*>(p);
                     if (view->window != nullptr) gtk_widget_show_all(view->window);
                   }),
                   raw);
  g_signal_connect(pv->view, "notify::title", G_CALLBACK(+[](WebKitWebView* v, GParamSpec*, gpointer p) {
                     auto* view = static_cast<PrintView*>(p);
                     const char* title = webkit_web_view_get_title(v);
                     if (view->window != nullptr && title != nullptr && title[0] != '\0') {
                       gtk_window_set_title(GTK_WINDOW(view->window), title);
                     }
                   }),
                   raw);
  // window.close() in the print view, or its opener closing it.
  g_signal_connect(pv->view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer p) {
                     auto* view = static_cast<PrintView*>(p);
                     // Remembered because the close may have to wait: with one print running, the
                     // call below does nothing, and the end of that print reads this flag and
                     // closes the window.
                     view->close_requested = true;
                     close_print_view_when_done(*view);
                   }),
                   raw);
  g_signal_connect(pv->window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer p) {
                     auto* view = static_cast<PrintView*>(p);
                     view->window = nullptr;
                     // The web view goes after its window; nothing it still
                     // signals may reach the PrintView freed here.
                     g_signal_handlers_disconnect_by_data(view->view, view);
                     // Erasing the entry can free the PrintView, so this comes last in the
                     // handler. It also covers a window the user closes, where
                     // close_print_view_when_done is not involved.
                     auto& views = view->shell->print_views;
                     views.erase(std::remove_if(views.begin(), views.end(),
                                                [view](const auto& held) { return held.get() == view; }),
                                 views.end());
                   }),
                   raw);
  // From here the list keeps the PrintView alive; the handlers above hold only the raw pointer.
  shell.print_views.push_back(std::move(pv));
  return view_widget;
}

}  // namespace

gboolean on_print_title(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                        gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  if (jsc_value_is_string(value)) {
    GCharPtr text(jsc_value_to_string(value));
    try {
      shell.print_title = text ? text.get() : "";
    } catch (const std::exception& e) {
      // Without the reset, a title kept from an earlier message could name this print.
      shell.print_title.reset();
      log::host()->error("cannot keep a print title: {}", e.what());
    }
  }
  // The reply goes out even when the value is no string or could not be kept, since the frame's
  // script waits for it before printing.
  GObjectPtr<JSCValue> done(jsc_value_new_undefined(jsc_value_get_context(value)));
  webkit_script_message_reply_return_value(reply, done.get());
  return TRUE;
}

// The dialog offers to print to a file in the download folder under the
// printed document's title, else the view's (a print view's is its
// document's), else the window's page title.
gboolean on_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Taken out rather than read, so a title names one print only and a later print without a
  // message falls back to the view's title. This happens before the recording branch, which
  // therefore uses it up too.
  const std::optional<std::string> document_title = std::exchange(shell.print_title, std::nullopt);
  auto pv = print_view_of(shell, view);
  log::host()->debug("print requested in the {}", pv ? "print view" : "window");
  if (const auto& record = shell.setup.test_hooks.print_record) {
    record_print_request(*record, pv ? "print-view" : "window", view);
    // TRUE tells WebKit the request is handled, so no dialog opens while prints are being
    // recorded.
    return TRUE;
  }
  if (pv) {
    // The operation goes away once printing is done or cancelled.
    ++pv->printing;
    // Runs when the operation is finalized. The holder has a weak pointer because the user may
    // have closed the window by then, in which case lock() fails and nothing is left to count. For
    // a page that calls print() and then close(), printing goes from 0 to 1, the close waits, and
    // the drop back to 0 here destroys the window.
    g_object_weak_ref(
        G_OBJECT(operation),
        [](gpointer holder, GObject*) {
          std::unique_ptr<std::weak_ptr<PrintView>> weak(static_cast<std::weak_ptr<PrintView>*>(holder));
          if (auto alive = weak->lock()) {
            --alive->printing;
            if (alive->close_requested) close_print_view_when_done(*alive);
          }
        },
        new std::weak_ptr<PrintView>(pv));
  }
  // An exception must not pass through GTK's C signal code; after one, the dialog still opens with
  // its own default folder.
  try {
    offer_download_folder(operation, {document_title.value_or(""), title_of(view), title_of(shell.view)});
  } catch (const std::exception& e) {
    log::host()->error("the print dialog keeps its own folder: {}", e.what());
  }
  // FALSE lets WebKit go on to show the print dialog with the settings made above.
  return FALSE;
}

// Also connected to each print view, so a window opened from one goes through the same rule.
// Returning null tells WebKit that no window is made.
GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  const std::string uri = request_uri(webkit_navigation_action_get_request(action));
  switch (shell.rule.new_window(uri)) {
    case Verdict::kLoad:
      return open_print_view(shell, view);
    case Verdict::kOpenOutside:
      open_outside(shell, uri);
      return nullptr;
    case Verdict::kRefuse:
      log::host()->debug("refused a new window for {}", uri);
      return nullptr;
  }
  return nullptr;
}

}  // namespace korvinel::platform
