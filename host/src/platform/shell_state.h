// The running window's state, which the files of the window share: the
// window and its web view (shell_window.cpp), where they may go
// (window_navigation.cpp), the print views (print_views.cpp) and the close
// step (close_step.cpp). Platform layer only; GTK thread only.
#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gobject_ptr.h"
#include "platform/navigation_rule.h"
#include "platform/shell_window.h"
#include "platform/view_input.h"

namespace korvinel::platform {

struct PrintView;  // print_views.h

enum class Closing { kOpen, kWaitingForPage, kClosed };

// Everything the running window needs; lives on run_event_loop's stack.
struct Shell {
  explicit Shell(const ShellSetup& shell_setup) : setup(shell_setup) {}

  const ShellSetup& setup;
  GtkWidget* window = nullptr;  // owned by GTK once shown
  WebKitWebView* view = nullptr;
  // Keeps the window's clicks behind the keys typed before them.
  std::unique_ptr<ViewInput> input;
  std::optional<std::string> failure;
  bool first_asset_logged = false;
  bool first_message_logged = false;
  NavigationRule rule;
  std::vector<std::shared_ptr<PrintView>> print_views;
  // The title the frame that called print() last gave (print_title_script.h),
  // until its print request takes it.
  std::optional<std::string> print_title;
  Closing closing = Closing::kOpen;
  guint close_timer = 0;
  GObjectPtr<GCancellable> close_cancellable;
};

}  // namespace korvinel::platform
