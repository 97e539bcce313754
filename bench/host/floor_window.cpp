// The floor for the cold-start benchmark: the least a WebKitGTK program can
// do to show a page and hear from it. One window, one web view, a custom
// scheme that answers every request with a one-line page, and a script
// message handler. It writes the same two markers the host writes under
// KORVINEL_LOG=debug ("first asset request", "first bridge message") to
// standard error, and "first paint" once its page has been drawn.
// KORVINEL_GPU=off paints without GL compositing, as the host does on a machine
// without a GPU.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Says hello as its script runs, then again once its first frame has been
// drawn (two animation frames later).
const char kPage[] =
    "<p>Floor</p><script>var floor = window.webkit.messageHandlers.floor;"
    "floor.postMessage('hi');"
    "requestAnimationFrame(function () { requestAnimationFrame(function () {"
    " floor.postMessage('painted'); }); });</script>";
bool g_first_message = true;
bool g_first_request = true;

void on_request(WebKitURISchemeRequest *request, gpointer) {
  if (g_first_request) {
    g_first_request = false;
    std::fprintf(stderr, "first asset request\n");
  }
  GInputStream *stream =
      g_memory_input_stream_new_from_data(kPage, std::strlen(kPage), nullptr);
  webkit_uri_scheme_request_finish(
      request, stream, static_cast<gint64>(std::strlen(kPage)), "text/html");
  g_object_unref(stream);
}

void on_message(WebKitUserContentManager *, WebKitJavascriptResult *result,
                gpointer) {
  gchar *text =
      jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  if (std::strcmp(text, "painted") == 0) {
    std::fprintf(stderr, "first paint\n");
  } else if (g_first_message) {
    g_first_message = false;
    std::fprintf(stderr, "first bridge message\n");
  }
  g_free(text);
}

} // namespace

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  WebKitWebContext *context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "floor", on_request, nullptr,
                                         nullptr);
  WebKitUserContentManager *content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content, "floor");
  g_signal_connect(content, "script-message-received::floor",
                   G_CALLBACK(on_message), nullptr);
  GtkWidget *view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                              "user-content-manager", content, nullptr));
  const char *gpu = std::getenv("KORVINEL_GPU");
  if (gpu != nullptr && std::strcmp(gpu, "off") == 0) {
    webkit_settings_set_hardware_acceleration_policy(
        webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
        WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1400, 900);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "floor://localhost/");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
