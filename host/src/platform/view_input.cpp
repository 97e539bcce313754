#include "platform/view_input.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/logging.h"
#include "platform/input_order.h"
#include "platform/key_taken_script.h"

namespace korvinel::platform {

namespace {

struct GdkEventFree {
  void operator()(GdkEvent* event) const {
    if (event != nullptr) gdk_event_free(event);
  }
};
using EventPtr = std::unique_ptr<GdkEvent, GdkEventFree>;

using Order = InputOrder<EventPtr>;

// How long a click waits for the page to take one more of the keys before
// it: the page's slowest key under load is a few hundred ms; a key it never
// takes (one the web view kept to itself) holds up one click this long.
constexpr auto kPatience = std::chrono::milliseconds(2000);

// The kind of an input event, or nothing for the display's other events
// (exposure, configuration, focus changes), which are never held.
std::optional<InputKind> kind_of(const GdkEvent* event) {
  switch (event->type) {
    case GDK_KEY_PRESS:
      return InputKind::kKeyPress;
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_END:
      return InputKind::kClick;
    case GDK_KEY_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_CANCEL:
    case GDK_TOUCHPAD_SWIPE:
    case GDK_TOUCHPAD_PINCH:
    case GDK_PROXIMITY_IN:
    case GDK_PROXIMITY_OUT:
      return InputKind::kOther;
    default:
      return std::nullopt;
  }
}

}  // namespace

struct ViewInput::State {
  GObjectPtr<WebKitUserContentManager> content;
  gulong message_signal = 0;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  gulong destroy_signal = 0;
  guint timer = 0;
  bool handling_events = false;
  // Hands an event on to GTK, which gives it to the web view.
  Order order{[](EventPtr& event) { gtk_main_do_event(event.get()); }, kPatience};

  // Sets the timer for the order's deadline, or clears it when nothing waits.
  void arm_timer() {
    if (timer != 0) {
      g_source_remove(timer);
      timer = 0;
    }
    const auto deadline = order.deadline();
    if (!deadline) return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Order::Clock::now());
    timer = g_timeout_add(static_cast<guint>(std::max<std::chrono::milliseconds::rep>(0, wait.count())),
                          on_timer, this);
  }

  static gboolean on_timer(gpointer data) {
    auto* state = static_cast<State*>(data);
    state->timer = 0;
    if (const std::size_t given_up = state->order.expire(Order::Clock::now()); given_up > 0) {
      log::host()->debug("the page took none of {} keys for {} ms; the click after them goes on", given_up,
                         std::chrono::duration_cast<std::chrono::milliseconds>(kPatience).count());
    }
    state->arm_timer();
    return G_SOURCE_REMOVE;
  }

  // True for an event of the main window (its own surface or its web
  // view's); the print views and popups have windows of their own.
  [[nodiscard]] bool of_main_window(const GdkEvent* event) const {
    if (window == nullptr || event->any.window == nullptr) return false;
    GdkWindow* own = gtk_widget_get_window(window);
    return own != nullptr && gdk_window_get_toplevel(event->any.window) == own;
  }

  // Every event from the display, before GTK's own handling.
  static void on_event(GdkEvent* event, gpointer data) {
    auto* state = static_cast<State*>(data);
    std::optional<InputKind> kind = kind_of(event);
    if (!kind || !state->of_main_window(event)) {
      gtk_main_do_event(event);
      return;
    }
    // A key the view does not take (it has not the focus) is only kept in
    // order.
    if (*kind == InputKind::kKeyPress &&
        gtk_window_get_focus(GTK_WINDOW(state->window)) != GTK_WIDGET(state->view)) {
      kind = InputKind::kOther;
    }
    state->order.arrive(*kind, EventPtr(gdk_event_copy(event)), Order::Clock::now());
    if (state->order.held() > 0 || state->timer != 0) state->arm_timer();
  }

  static void on_key_taken(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
    auto* state = static_cast<State*>(data);
    state->order.key_taken(Order::Clock::now());
    if (state->order.held() > 0 || state->timer != 0) state->arm_timer();
  }
};

ViewInput::ViewInput(std::unique_ptr<State> state) : state_(std::move(state)) {}

Result<std::unique_ptr<ViewInput>> ViewInput::create(WebKitUserContentManager* content,
                                                     const gchar* const* allow_list) {
  if (!webkit_user_content_manager_register_script_message_handler(content, kKeyTakenHandlerName)) {
    return make_error("cannot register the key handler");
  }
  auto state = std::make_unique<State>();
  g_object_ref(content);
  state->content.reset(content);
  state->message_signal =
      g_signal_connect(content, (std::string("script-message-received::") + kKeyTakenHandlerName).c_str(),
                       G_CALLBACK(State::on_key_taken), state.get());
  // In every frame: a key goes to the document that has the focus.
  WebKitUserScript* script =
      webkit_user_script_new(key_taken_script().c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  return std::unique_ptr<ViewInput>(new ViewInput(std::move(state)));
}

void ViewInput::attach(GtkWidget* window, WebKitWebView* view) {
  State& state = *state_;
  state.window = window;
  state.view = view;
  state.destroy_signal = g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                                            auto* s = static_cast<State*>(data);
                                            s->order.drop();
                                            s->window = nullptr;
                                            s->view = nullptr;
                                            s->destroy_signal = 0;
                                          }),
                                          &state);
  gdk_event_handler_set(State::on_event, &state, nullptr);
  state.handling_events = true;
}

ViewInput::~ViewInput() {
  State& state = *state_;
  if (state.handling_events) {
    gdk_event_handler_set(
        +[](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  }
  if (state.timer != 0) g_source_remove(state.timer);
  if (state.window != nullptr && state.destroy_signal != 0)
    g_signal_handler_disconnect(state.window, state.destroy_signal);
  if (state.message_signal != 0) g_signal_handler_disconnect(state.content.get(), state.message_signal);
  state.order.drop();
}

}  // namespace korvinel::platform
