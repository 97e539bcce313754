// The window and its web view: the host's own origin that serves the page,
// the command bridge and the probe handlers, how the view renders, and the
// wiring of the window's other parts: where it may go (window_navigation.h),
// its print views and printing (print_views.h), its downloads
// (page_downloads.h) and its close step (close_step.h).

#include "platform/shell_window.h"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/page_script.h"
#include "core/logging.h"
#include "platform/close_step.h"
#include "platform/downloads.h"
#include "platform/gobject_ptr.h"
#include "platform/js_string.h"
#include "platform/navigation_rule.h"
#include "platform/page_downloads.h"
#include "platform/print_title_script.h"
#include "platform/print_views.h"
#include "platform/shell_state.h"
#include "platform/window_navigation.h"

namespace korvinel::platform {

namespace {

std::string origin_of(const char* uri) { return uri == nullptr ? std::string() : platform::origin_of(uri); }

// --- The host's own origin -------------------------------------------------

void finish_with_error(WebKitURISchemeRequest* request, const std::string& message) {
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, message.c_str()));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void finish_with_asset(WebKitURISchemeRequest* request, const assets::Response& asset,
                       const std::string& origin) {
  auto* holder = new std::shared_ptr<const std::vector<std::uint8_t>>(asset.body);
  GBytesPtr bytes(g_bytes_new_with_free_func(
      asset.body->data(), asset.body->size(),
      [](gpointer p) { delete static_cast<std::shared_ptr<const std::vector<std::uint8_t>>*>(p); }, holder));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(asset.body->size())));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), asset.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, assets::kAllowOriginHeader, origin.c_str());
  soup_message_headers_set_content_type(headers, asset.content_type.c_str(), nullptr);
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// GTK thread. Decoding happens on the worker pool; the answer comes back
// through post_to_main_loop.
void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  const char* raw_path = webkit_uri_scheme_request_get_path(request);
  std::string path = raw_path != nullptr ? raw_path : "/";
  auto log = log::host();
  if (!shell->first_asset_logged) {
    shell->first_asset_logged = true;
    log->debug("first asset request: {}", path);
  }
  log->trace("asset request {}", path);

  const std::string origin = shell->setup.context.page_origin;
  if (const auto& probe = shell->setup.test_hooks.probe_page; probe && path == kProbePath) {
    std::ifstream in(*probe, std::ios::binary);
    auto body = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                            std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      finish_with_error(request, "cannot read the probe page " + probe->string());
    } else {
      finish_with_asset(request, assets::Response{kProbePath, "text/html", std::move(body)}, origin);
    }
    return;
  }
  if (const auto& text = shell->setup.test_hooks.probe_text; text && path == kProbeTextPath) {
    finish_with_asset(request, assets::Response{kProbeTextPath, "application/json", text()}, origin);
    return;
  }
  auto shared_request = share_object(request);
  const assets::AssetServer& server = shell->setup.assets;
  const bool queued = shell->setup.pool.post([shared_request, path, origin, &server] {
    auto served = std::make_shared<Result<assets::Response>>(server.serve(path));
    post_to_main_loop([shared_request, served, origin] {
      if (served->ok()) {
        log::host()->trace("served {} ({} bytes)", served->value().served_key, served->value().body->size());
        finish_with_asset(shared_request.get(), served->value(), origin);
      } else {
        log::host()->error("cannot serve an asset: {}", served->error().message);
        finish_with_error(shared_request.get(), served->error().message);
      }
    });
  });
  if (!queued) finish_with_error(request, "the host is shutting down");
}

// --- The command bridge -----------------------------------------------------

void reply_with(const std::shared_ptr<WebKitScriptMessageReply>& reply,
                const std::shared_ptr<JSCContext>& context, const Result<nlohmann::json>& result) {
  nlohmann::json envelope = result.ok() ? nlohmann::json{{"ok", true}, {"result", result.value()}}
                                        : nlohmann::json{{"ok", false}, {"error", result.error().message}};
  // Text that is not valid UTF-8 is replaced rather than failing the reply,
  // and control characters (NUL among them) are escaped: the dump is valid
  // UTF-8 without a NUL byte.
  GObjectPtr<JSCValue> value = js_string_from_valid_utf8(
      context.get(), envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  webkit_script_message_reply_return_value(reply.get(), value.get());
}

// The same envelope around an answer that is already JSON text (the SQL
// rows), so large results are not built and copied as JSON values here. The
// envelope is written around the answer in its own buffer, which the SQL
// bridge sizes with room to spare, rather than into a fresh copy.
void reply_with_text(const std::shared_ptr<WebKitScriptMessageReply>& reply,
                     const std::shared_ptr<JSCContext>& context, Result<bridge::JsonText> result) {
  if (!result.ok()) {
    reply_with(reply, context, result.error());
    return;
  }
  constexpr std::string_view kHead = R"({"ok":true,"result":)";
  std::string& text = result.value().text;
  text.insert(0, kHead);
  text.push_back('}');
  // A command's answer text is valid UTF-8 without a NUL byte
  // (bridge::JsonText), and so is the head around it.
  GObjectPtr<JSCValue> value = js_string_from_valid_utf8(context.get(), std::move(text));
  webkit_script_message_reply_return_value(reply.get(), value.get());
}

// GTK thread.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  if (const auto& arrived = shell->setup.test_hooks.on_bridge_message) arrived();
  auto shared_reply = share_reply(reply);
  auto context = share_object(jsc_value_get_context(value));
  if (!jsc_value_is_string(value)) {
    reply_with(shared_reply, context, make_error("Invalid command message: not a JSON object"));
    return TRUE;
  }
  GCharPtr text(jsc_value_to_string(value));
  if (!shell->first_message_logged) {
    shell->first_message_logged = true;
    log::host()->debug("first bridge message");
  }
  const bridge::Sender sender{shell->setup.context.windows.front().label,
                              origin_of(webkit_web_view_get_uri(shell->view))};
  try {
    const auto* replied = &shell->setup.test_hooks.on_bridge_reply;
    shell->setup.dispatcher.dispatch(
        text.get(), sender,
        [shared_reply, context, replied](Result<nlohmann::json> result) {
          if (*replied) (*replied)(false);
          reply_with(shared_reply, context, result);
          if (*replied) (*replied)(true);
        },
        [shared_reply, context, replied](Result<bridge::JsonText> result) {
          if (*replied) (*replied)(false);
          reply_with_text(shared_reply, context, std::move(result));
          if (*replied) (*replied)(true);
        });
  } catch (const std::exception& e) {
    reply_with(shared_reply, context, make_error(e.what()));
  }
  return TRUE;
}

// A probe page's message to one of the test build's probe handlers. GTK
// thread; `data` is the ProbeHandler, which the setup holds while the loop
// runs.
gboolean on_probe_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                          gpointer data) {
  const auto& handler = *static_cast<const ProbeHandler*>(data);
  auto shared_reply = share_reply(reply);
  auto context = share_object(jsc_value_get_context(value));
  GCharPtr text(jsc_value_to_string(value));
  handler.handle(text ? text.get() : "", [shared_reply, context](const std::string& answer) {
    GObjectPtr<JSCValue> answer_value = js_string(context.get(), answer);
    webkit_script_message_reply_return_value(shared_reply.get(), answer_value.get());
  });
  return TRUE;
}

// --- Rendering ---------------------------------------------------------------

// True when the machine has a GPU the web view can render with: a DRM render
// node. Without one, GL runs in the software rasteriser, where the web view's
// compositor burns whole cores recompiling and running shaders for every
// animation frame; painting without compositing is far cheaper there.
// KORVINEL_GPU=on or off overrides the guess. Any thread.
bool hardware_rendering_available() {
  if (const char* choice = std::getenv("KORVINEL_GPU"); choice != nullptr) {
    const std::string_view value(choice);
    if (value == "on") return true;
    if (value == "off") return false;
  }
  const GDirPtr dir(g_dir_open("/dev/dri", 0, nullptr));
  if (!dir) return false;
  while (const char* name = g_dir_read_name(dir.get())) {
    if (std::string_view(name).rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// Marks the page's root element when backdrop filters are not drawn.
constexpr const char* kFlatPaintScript =
    "document.documentElement && document.documentElement.setAttribute('data-backdrop', 'off');";

// --- The window --------------------------------------------------------------

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
  log::host()->error("the web view's process ended ({})",
                     reason == WEBKIT_WEB_PROCESS_CRASHED ? "crashed" : "ran out of memory");
}

Result<void> create_window(Shell& shell) {
  const config::Context& context = shell.setup.context;
  if (context.windows.empty()) return make_error("no window is configured");
  const config::WindowConfig& config = context.windows.front();

  std::error_code ec;
  std::filesystem::create_directories(shell.setup.data_dir, ec);
  if (ec) return make_error("cannot create " + shell.setup.data_dir.string() + ": " + ec.message());

  GObjectPtr<WebKitWebsiteDataManager> data(
      webkit_website_data_manager_new("base-data-directory", shell.setup.data_dir.c_str(),
                                      "base-cache-directory", shell.setup.cache_dir.c_str(), nullptr));
  GObjectPtr<WebKitWebContext> web_context(webkit_web_context_new_with_website_data_manager(data.get()));
  const std::string cookies = (shell.setup.data_dir / "cookies.sqlite").string();
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(data.get()),
                                               cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  webkit_web_context_register_uri_scheme(web_context.get(), config::kAppScheme, on_scheme_request, &shell,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, config::kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, config::kAppScheme);

  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(
          content.get(), bridge::kMessageHandlerName, nullptr)) {
    return make_error("cannot register the command bridge");
  }
  const std::string signal =
      std::string("script-message-with-reply-received::") + bridge::kMessageHandlerName;
  g_signal_connect(content.get(), signal.c_str(), G_CALLBACK(on_script_message), &shell);
  for (const ProbeHandler& probe : shell.setup.test_hooks.probe_handlers) {
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(
            content.get(), probe.name.c_str(), nullptr)) {
      return make_error("cannot register the probe handler " + probe.name);
    }
    const std::string probe_signal = "script-message-with-reply-received::" + probe.name;
    g_signal_connect(content.get(), probe_signal.c_str(), G_CALLBACK(on_probe_message),
                     const_cast<ProbeHandler*>(&probe));
  }
  g_signal_connect(content.get(),
                   (std::string("script-message-with-reply-received::") + kPrintTitleHandlerName).c_str(),
                   G_CALLBACK(on_print_title), &shell);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(
          content.get(), kPrintTitleHandlerName, nullptr)) {
    return make_error("cannot register the print title handler");
  }
  // Only the host's own page gets the scripts (and with them the invocation
  // key); a foreign page the user navigates to does not.
  const std::string own_pages = context.page_origin + "/*";
  const gchar* allow_list[] = {own_pages.c_str(), nullptr};
  // The print title script runs in every frame: the reports print from
  // frames the page writes its documents into, which then stand at the
  // page's address.
  WebKitUserScript* print_title =
      webkit_user_script_new(print_title_script().c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(content.get(), print_title);
  webkit_user_script_unref(print_title);
  auto input = ViewInput::create(content.get(), allow_list);
  if (!input) return make_error(input.error().message);
  shell.input = std::move(input).value();
  std::vector<std::string> scripts = shell.setup.page_scripts;
  // Painting without compositing draws no backdrop filters: the page is told
  // so before its style applies, and gives the surfaces that float over
  // content a fuller fill instead of showing sharp text through the pane.
  if (!hardware_rendering_available()) scripts.emplace_back(kFlatPaintScript);
  for (const auto& source : scripts) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    webkit_user_content_manager_add_script(content.get(), script);
    webkit_user_script_unref(script);
  }

  GtkWidget* view_widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                                                   "user-content-manager", content.get(), nullptr));
  shell.view = WEBKIT_WEB_VIEW(view_widget);
  WebKitSettings* settings = webkit_web_view_get_settings(shell.view);
  const std::string agent = std::string(webkit_settings_get_user_agent(settings)) + " " +
                            bridge::kUserAgentMarker + "/" + context.identity.version;
  webkit_settings_set_user_agent(settings, agent.c_str());
  if (!hardware_rendering_available()) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // The page opens its print views from code that may run after an await,
  // when the click that started it no longer counts; the new windows are
  // print views only (see on_create).
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  g_signal_connect(shell.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);

  shell.rule.own_origins = {config::kAppOrigin};
  if (context.use_dev_server) shell.rule.own_origins.push_back(context.page_origin);
  shell.rule.open_scope = open_scope_for(context.permissions, config.label, context.page_origin);
  save_downloads_and_tell_page(web_context.get(), shell.rule);
  g_signal_connect(shell.view, "decide-policy", G_CALLBACK(on_main_decide_policy), &shell);
  g_signal_connect(shell.view, "create", G_CALLBACK(on_create), &shell);
  g_signal_connect(shell.view, "print", G_CALLBACK(on_print), &shell);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  shell.window = window;
  gtk_widget_set_name(window, config.label.c_str());
  gtk_window_set_role(GTK_WINDOW(window), config.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window), config.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window), config.decorated);
  gtk_window_set_accept_focus(GTK_WINDOW(window), config.focused);
  if (config.centered) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);

  const config::WindowIcon& icon = context.window_icon;
  if (!icon.rgba.empty()) {
    // The pixels belong to the configuration, which outlives the window.
    GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                          icon.width, icon.height, icon.width * 4, nullptr,
                                                          nullptr));
    gtk_window_set_icon(GTK_WINDOW(window), pixbuf.get());
  }

  gtk_container_add(GTK_CONTAINER(window), view_widget);
  shell.input->attach(window, shell.view);
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete_event), &shell);
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer p) {
                     static_cast<Shell*>(p)->window = nullptr;
                     gtk_main_quit();
                   }),
                   &shell);
  const std::string start_url =
      shell.setup.test_hooks.probe_page ? std::string(config::kAppOrigin) + kProbePath : context.start_url;
  webkit_web_view_load_uri(shell.view, start_url.c_str());
  if (config.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window));
  if (config.visible) gtk_widget_show_all(window);
  return {};
}

gboolean on_loop_ready(gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  auto created = create_window(*shell);
  if (!created) {
    shell->failure = created.error().message;
    if (shell->window != nullptr) gtk_widget_destroy(shell->window);
    gtk_main_quit();
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

Result<void> init_toolkit() {
  // The web view's accessibility goes through GTK's own bridge; without a
  // session bus (a headless run) there is nothing to connect to, and the
  // attempt only prints warnings.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && std::getenv("NO_AT_BRIDGE") == nullptr) {
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
  }
  // Without a GPU the web view paints without compositing (create_window),
  // and the window needs no GL either: GDK would otherwise load and probe
  // the software rasteriser while connecting to the display, a few hundred
  // ms of every start. The web view is told the same before it looks for GL
  // itself. Values the user set are kept.
  if (!hardware_rendering_available()) {
    g_setenv("GDK_GL", "disable", FALSE);
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
  }
  if (!gtk_init_check(nullptr, nullptr)) return make_error("cannot open the display");
  return {};
}

Result<void> run_event_loop(const ShellSetup& setup) {
  Shell shell{setup};
  g_idle_add(on_loop_ready, &shell);
  gtk_main();
  remove_unfinished_downloads();
  if (shell.failure) return make_error(*shell.failure);
  return {};
}

Result<void> open_with_default_program(const std::string& uri) {
  GError* raw = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw)) {
    GErrorPtr error(raw);
    return make_error("Failed to open " + uri + ": " + (error ? error->message : "unknown error"));
  }
  return {};
}

std::filesystem::path user_cache_dir(const std::string& identifier) {
  return std::filesystem::path(g_get_user_cache_dir()) / identifier;
}

}  // namespace korvinel::platform
