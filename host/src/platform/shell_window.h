// The desktop platform layer: the GTK window, the WebKitGTK web view, the
// host's own URI scheme that serves the embedded page, the script message
// handler that carries the page's commands, and the default-program launcher.
//
// This is the only module that includes GTK, GIO or WebKit headers; the rest
// of the host talks to it through this interface, so another backend (such as
// a Windows web view) can stand behind the same functions.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "config/assets.h"
#include "config/context.h"
#include "core/result.h"
#include "core/worker_pool.h"

namespace korvinel::platform {

// A message handler of the test build's probe pages, beside the command
// bridge: window.webkit.messageHandlers[name].postMessage(text) resolves with
// the text handed to `answer`. `handle` is called on the GTK thread, and
// `answer` must be called there too, once (at once, or later through
// post_to_main_loop).
struct ProbeHandler {
  std::string name;
  std::function<void(std::string text, std::function<void(const std::string&)> answer)> handle;
};

// Hooks of the program's test build; the release program leaves them empty.
struct TestHooks {
  // Print requests are appended here, one line each, and no print dialog
  // opens.
  std::optional<std::filesystem::path> print_record;
  // The window starts on this page instead of the embedded one; it is served
  // at kProbePath on the host's own origin, so it reaches the bridge.
  std::optional<std::filesystem::path> probe_page;
  // Message handlers the probe pages may call besides the command bridge
  // (the bridge benchmark's echoes and clock).
  std::vector<ProbeHandler> probe_handlers;
  // Called on the GTK thread as each command message arrives, before it is
  // read (the bridge benchmark's clock).
  std::function<void()> on_bridge_message;
  // Called on the GTK thread as a command's reply comes back, with false
  // before the reply is made a JavaScript string and with true once it is
  // handed to WebKit (the bridge benchmark's split of a read).
  std::function<void(bool handed)> on_bridge_reply;
  // What a probe page fetches at kProbeTextPath on the host's own origin,
  // as JSON (the bridge benchmark's other way of moving an answer).
  std::function<std::shared_ptr<const std::vector<std::uint8_t>>()> probe_text;
};

inline constexpr const char* kProbePath = "/__probe__.html";
inline constexpr const char* kProbeTextPath = "/__probe__.json";

struct ShellSetup {
  const config::Context& context;
  // Scripts the web view runs at the start of every page, in this order.
  std::vector<std::string> page_scripts;
  bridge::Dispatcher& dispatcher;
  const assets::AssetServer& assets;
  // Runs asset decoding, and handing links to the default program, off the
  // GTK thread.
  WorkerPool& pool;
  // The web view's own data (browser storage) and cache folders.
  std::filesystem::path data_dir;
  std::filesystem::path cache_dir;
  TestHooks test_hooks;
};

// Connects to the display. Main thread, before run_event_loop.
Result<void> init_toolkit();

// Runs the event loop on the main thread. Once the loop is running it creates
// the configured window and its web view; it returns when the window has
// closed, or with an error when the window could not be made.
//
// While it runs, the window keeps to the host's own origin (navigation_rule.h;
// outside links go to the default program), opens print views for
// window.open() and the system's print dialog for print(), saves downloads in
// the user's download folder (downloads.h) and tells the page how each of its
// own ended (bridge/download_report.h), and on a close request first
// awaits the page's window.__KORVINEL_BEFORE_CLOSE__(), if it has one, for at
// most 2 s.
Result<void> run_event_loop(const ShellSetup& setup);

// Queues work to run on the GTK loop, after what the same thread posted
// before it. This is the one place where work done on other threads comes
// back to the GTK thread (main_loop.cpp). Any thread.
void post_to_main_loop(std::function<void()> work);

// Hands a link to the desktop's default program for its scheme (GIO's URI
// handler; never a shell command line). Any thread.
Result<void> open_with_default_program(const std::string& uri);

// $XDG_CACHE_HOME/<identifier>, or ~/.cache/<identifier>.
std::filesystem::path user_cache_dir(const std::string& identifier);

}  // namespace korvinel::platform
