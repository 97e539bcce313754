// Print views and printing. A print view is a window the page opened with
// window.open, which it writes a document into, prints and closes; it stays
// until its print job has been handed over. print() in the page, in one of
// its frames or in a print view runs the system's print dialog, offering to
// print to a file in the download folder (print_to_file.h) under the printed
// document's title (print_title_script.h). Platform layer only; GTK thread.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/shell_state.h"

namespace korvinel::platform {

struct PrintView {
  Shell* shell = nullptr;
  GtkWidget* window = nullptr;  // owned by GTK
  WebKitWebView* view = nullptr;
  int printing = 0;  // print operations still running
  bool close_requested = false;
};

// A view's "create" (window.open and links with a target): a print view, an
// outside link for the default program, or nothing, as the rule says. `data`
// is the Shell.
GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data);

// A view's "print": window.print() in the page, in one of its frames or in a
// print view. Unless the test build records it, WebKit's own handler then
// runs the system's print dialog for the frame that asked. `data` is the
// Shell.
gboolean on_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data);

// The print title handler's message (kPrintTitleHandlerName): the title of a
// frame's document about to print, from any of the host's views (they share
// the message handlers); the frame prints once it has the reply. `data` is
// the Shell.
gboolean on_print_title(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                        gpointer data);

}  // namespace korvinel::platform
