#include "platform/shell_window.h"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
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

#include "bridge/download_report.h"
#include "bridge/page_script.h"
#include "core/logging.h"
#include "platform/downloads.h"
#include "platform/gobject_ptr.h"
#include "platform/js_string.h"
#include "platform/navigation_rule.h"
#include "platform/print_title_script.h"
#include "platform/print_to_file.h"

namespace korvinel::platform {

namespace {

// How long the page may take over its before-close step.
constexpr guint kBeforeCloseLimitMs = 2000;

struct Shell;

// A window the page opened with window.open: a print view, which the page
// writes a document into, prints and closes.
struct PrintView {
  Shell* shell = nullptr;
  GtkWidget* window = nullptr;  // owned by GTK
  WebKitWebView* view = nullptr;
  int printing = 0;  // print operations still running
  bool close_requested = false;
};

enum class Closing { kOpen, kWaitingForPage, kClosed };

// Everything the running window needs; lives on run_event_loop's stack. GTK
// thread only.
struct Shell {
  explicit Shell(const ShellSetup& shell_setup) : setup(shell_setup) {}

  const ShellSetup& setup;
  GtkWidget* window = nullptr;  // owned by GTK once shown
  WebKitWebView* view = nullptr;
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

// --- Where the window may go --------------------------------------------------

const char* request_uri(WebKitURIRequest* request) {
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  return uri != nullptr ? uri : "";
}

// Hands an outside address to the desktop's default program, on the shell's
// own pool (not the command threads, which may all be waiting on the
// database). GTK thread.
void open_outside(Shell& shell, const std::string& uri) {
  log::host()->debug("handing a link to the default program instead of loading it");
  const bool queued = shell.setup.pool.post([uri] {
    if (auto opened = open_with_default_program(uri); !opened)
      log::host()->error("{}", opened.error().message);
  });
  if (!queued) log::host()->error("cannot open a link: the host is shutting down");
}

// Carries out a verdict on a navigation or new-window decision; TRUE when it
// decided. GTK thread.
gboolean apply(Shell& shell, WebKitPolicyDecision* decision, Verdict verdict, const std::string& uri) {
  switch (verdict) {
    case Verdict::kLoad:
      return FALSE;  // WebKit's own handling: load it
    case Verdict::kOpenOutside:
      webkit_policy_decision_ignore(decision);
      open_outside(shell, uri);
      return TRUE;
    case Verdict::kRefuse:
      webkit_policy_decision_ignore(decision);
      log::host()->debug("refused to load {}", uri);
      return TRUE;
  }
  return FALSE;
}

// The top frame's document: only the own origin. A blob: address the page
// made is saved as a download instead of replacing the page. GTK thread.
gboolean decide_response(Shell& shell, WebKitPolicyDecision* decision) {
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const std::string uri = request_uri(webkit_response_policy_decision_get_request(response));
  if (shell.rule.main_document_allowed(uri)) return FALSE;
  if (uri.rfind("blob:", 0) == 0 && shell.rule.is_own(uri.substr(5))) {
    webkit_policy_decision_download(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  log::host()->debug("refused to show {} in the window", uri);
  return TRUE;
}

// GTK thread; `data` is the Shell.
gboolean on_main_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return decide_response(shell, decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return apply(shell, decision, shell.rule.new_window(uri), uri);
  return apply(shell, decision,
               shell.rule.page_navigation(uri, webkit_navigation_action_is_user_gesture(action)), uri);
}

// GTK thread; `data` is the PrintView.
gboolean on_print_view_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer data) {
  auto& shell = *static_cast<PrintView*>(data)->shell;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return apply(shell, decision, shell.rule.new_window(uri), uri);
  return apply(shell, decision,
               shell.rule.print_view_navigation(uri, webkit_navigation_action_is_user_gesture(action)), uri);
}

// --- Downloads ------------------------------------------------------------------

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

// --- Print views and printing ----------------------------------------------------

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
  pv.window = nullptr;
  gtk_widget_destroy(window);
}

void record_print_request(const std::filesystem::path& record, const char* kind, WebKitWebView* view) {
  const char* title = webkit_web_view_get_title(view);
  std::ofstream out(record, std::ios::app);
  out << kind << '\t' << (title != nullptr ? title : "") << '\n';
  if (!out) log::host()->error("cannot record a print request in {}", record.string());
}

// The title of a frame's document about to print, from any of the host's
// views (they share the message handlers); the frame prints once it has the
// reply. GTK thread; `data` is the Shell.
gboolean on_print_title(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                        gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  if (jsc_value_is_string(value)) {
    GCharPtr text(jsc_value_to_string(value));
    try {
      shell.print_title = text ? text.get() : "";
    } catch (const std::exception& e) {
      shell.print_title.reset();
      log::host()->error("cannot keep a print title: {}", e.what());
    }
  }
  GObjectPtr<JSCValue> done(jsc_value_new_undefined(jsc_value_get_context(value)));
  webkit_script_message_reply_return_value(reply, done.get());
  return TRUE;
}

// GTK thread.
const char* title_of(WebKitWebView* view) {
  const char* title = view != nullptr ? webkit_web_view_get_title(view) : nullptr;
  return title != nullptr ? title : "";
}

// window.print() in the page, in one of its frames or in a print view. Unless
// the test build records it, WebKit's own handler then runs the system's
// print dialog for the frame that asked, offering to print to a file in the
// download folder under the printed document's title, else the view's (a
// print view's is its document's), else the window's page title. GTK
// thread; `data` is the Shell.
gboolean on_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  const std::optional<std::string> document_title = std::exchange(shell.print_title, std::nullopt);
  auto pv = print_view_of(shell, view);
  log::host()->debug("print requested in the {}", pv ? "print view" : "window");
  if (const auto& record = shell.setup.test_hooks.print_record) {
    record_print_request(*record, pv ? "print-view" : "window", view);
    return TRUE;
  }
  if (pv) {
    // The operation goes away once printing is done or cancelled.
    ++pv->printing;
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
  try {
    offer_download_folder(operation, {document_title.value_or(""), title_of(view), title_of(shell.view)});
  } catch (const std::exception& e) {
    log::host()->error("the print dialog keeps its own folder: {}", e.what());
  }
  return FALSE;
}

GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data);

// GTK thread.
GtkWidget* open_print_view(Shell& shell, WebKitWebView* opener) {
  auto pv = std::make_shared<PrintView>();
  pv->shell = &shell;
  GtkWidget* view_widget = webkit_web_view_new_with_related_view(opener);
  pv->view = WEBKIT_WEB_VIEW(view_widget);
  pv->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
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
                     auto& views = view->shell->print_views;
                     views.erase(std::remove_if(views.begin(), views.end(),
                                                [view](const auto& held) { return held.get() == view; }),
                                 views.end());
                   }),
                   raw);
  shell.print_views.push_back(std::move(pv));
  return view_widget;
}

// window.open and links with a target. GTK thread; `data` is the Shell.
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

// --- Closing ---------------------------------------------------------------------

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

// The window manager's close button (or any close request). GTK thread.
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
  save_downloads_in_user_folder(web_context.get(),
                                [rule = shell.rule](WebKitDownload* download, bridge::DownloadEnd end) {
                                  tell_page_download_ended(rule, download, end);
                                });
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
