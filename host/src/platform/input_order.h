// The order in which the window's input reaches the web view: every key goes
// where it was typed, and a click comes after the keys typed before it.
//
// The web view hands the page one key at a time (the next once the page has
// taken the last) but sends a click at once, so while the page is slow
// (under load, or while it renders) a click overtakes the keys still waiting
// in the web view, moves the focus, and those keys land in whatever it
// focused. InputOrder holds a click, and every input event after it, until
// the page has taken the keys handed to the web view before it, then hands
// them on in the order they came; keys the page never takes (no progress
// for `patience`) are given up, so a click is late at worst, never lost.
//
// No GTK here; the window (view_input.cpp) feeds it its events and the
// page's word on each key taken. One thread (the GTK thread).
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace korvinel::platform {

enum class InputKind {
  // A key press for the web view: the page is to take it.
  kKeyPress,
  // A button press or release, or a touch beginning or ending: what may
  // move the focus or act, so it waits for the keys before it.
  kClick,
  // Other input (key releases, pointer motion, scrolling, crossings): kept
  // in order behind a held click, else handed on at once.
  kOther,
};

template <typename Event>
class InputOrder {
 public:
  using Clock = std::chrono::steady_clock;
  using Deliver = std::function<void(Event&)>;

  InputOrder(Deliver deliver, Clock::duration patience) : deliver_(std::move(deliver)), patience_(patience) {}

  // An input event from the display, in the order they came: handed on now,
  // or held behind a click that waits.
  void arrive(InputKind kind, Event event, Clock::time_point now) {
    if (held_.empty() && !(kind == InputKind::kClick && keys_in_flight_ > 0)) {
      hand_on(kind, event);
      return;
    }
    if (held_.empty()) waiting_since_ = now;
    held_.push_back({kind, std::move(event)});
    drain(now);
  }

  // The page has taken a key (its keydown ran).
  void key_taken(Clock::time_point now) {
    if (keys_in_flight_ == 0) return;  // one the page saw without the window's counting
    keys_in_flight_ -= 1;
    waiting_since_ = now;
    drain(now);
  }

  // When the page is given up on if it takes no further key, while a click
  // waits; the caller calls expire() then.
  [[nodiscard]] std::optional<Clock::time_point> deadline() const {
    if (held_.empty()) return std::nullopt;
    return waiting_since_ + patience_;
  }

  // At the deadline: the keys still in flight are given up on (the page
  // made no progress with them), and what is held goes on. Returns how many
  // keys were given up on.
  std::size_t expire(Clock::time_point now) {
    if (held_.empty() || now < waiting_since_ + patience_) return 0;
    const std::size_t given_up = keys_in_flight_;
    keys_in_flight_ = 0;
    drain(now);
    return given_up;
  }

  // Forgets what is held, unhanded (the window is going).
  void drop() { held_.clear(); }

  [[nodiscard]] std::size_t keys_in_flight() const { return keys_in_flight_; }
  [[nodiscard]] std::size_t held() const { return held_.size(); }

 private:
  struct Held {
    InputKind kind;
    Event event;
  };

  void hand_on(InputKind kind, Event& event) {
    if (kind == InputKind::kKeyPress) keys_in_flight_ += 1;
    deliver_(event);
  }

  // Hands on what is held, in order, up to a click that still has keys in
  // flight before it. Handing on may come back here (an event handled
  // within another's delivery): the outer call goes on.
  void drain(Clock::time_point now) {
    if (draining_) return;
    draining_ = true;
    while (!held_.empty()) {
      if (held_.front().kind == InputKind::kClick && keys_in_flight_ > 0) break;
      Held next = std::move(held_.front());
      held_.pop_front();
      hand_on(next.kind, next.event);
      waiting_since_ = now;
    }
    draining_ = false;
  }

  Deliver deliver_;
  Clock::duration patience_;
  std::deque<Held> held_;
  std::size_t keys_in_flight_ = 0;
  Clock::time_point waiting_since_{};
  bool draining_ = false;
};

}  // namespace korvinel::platform
