// The window's close step: a close request first awaits the page's own
// before-close step, window.__KORVINEL_BEFORE_CLOSE__(), if it installed one,
// for at most 2 s, so that a save still pending is written before the window
// goes. Platform layer only.
#pragma once

#include <gtk/gtk.h>

namespace korvinel::platform {

// The window's "delete-event" (its close button, or any close request).
// GTK thread; `data` is the Shell.
gboolean on_delete_event(GtkWidget* window, GdkEvent* event, gpointer data);

}  // namespace korvinel::platform
