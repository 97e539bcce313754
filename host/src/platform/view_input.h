// The main window's input kept in order for its web view (input_order.h):
// every event from the display passes through here before GTK handles it,
// and the page tells here of each key it has taken (key_taken_script.h), so
// a click is handed to the web view only after the keys typed before it.
// Platform layer; GTK thread only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "core/result.h"
#include "platform/gobject_ptr.h"

namespace korvinel::platform {

class ViewInput {
 public:
  // Registers the page's script (in the documents `allow_list` admits) and
  // its message handler on `content`.
  static Result<std::unique_ptr<ViewInput>> create(WebKitUserContentManager* content,
                                                   const gchar* const* allow_list);
  // GTK handles the display's events itself again; what is held is dropped.
  ~ViewInput();
  ViewInput(const ViewInput&) = delete;
  ViewInput& operator=(const ViewInput&) = delete;

  // Starts keeping the input of `window` in order; `view` is its web view,
  // which takes the keys while it is the window's focus widget.
  void attach(GtkWidget* window, WebKitWebView* view);

 private:
  struct State;
  explicit ViewInput(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace korvinel::platform
