/*
 * Drives InputOrder with scripted steps and made-up times, so no test sleeps or depends on the
 * real clock. Most tests are tables: run() plays the steps of a case into a fresh InputOrder and
 * joins what was handed on with commas, and expect_cases compares that text and the count of keys
 * still in flight. The last two tests call the class directly, to look at the deadline and at an
 * event arriving from inside a delivery.
 */
#include "platform/input_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvinel::platform {
namespace {

using Order = InputOrder<std::string>;
using Clock = Order::Clock;
using std::chrono::milliseconds;

constexpr milliseconds kPatience{1000};

// What happens, in order: an event arriving ("key a", "click", "other
// motion"), the page taking a key ("taken") or the timer firing
// ("expire"), each at a time in ms.
struct Step {
  const char* what;
  // Steps without a time all happen at 0 ms, which suits the cases where only the order matters.
  int at_ms = 0;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  // The events handed on, in order, after every step.
  std::string handed_on;
  // Keys handed on but neither taken nor given up when the steps end.
  std::size_t in_flight;
};

std::string run(const std::vector<Step>& steps, std::size_t* in_flight) {
  std::string handed;
  // Delivery happens inside arrive, key_taken and expire, so the text is complete once the loop
  // ends.
  Order order([&](std::string& event) { handed += (handed.empty() ? "" : ",") + event; }, kPatience);
  const Clock::time_point start{};
  for (const Step& step : steps) {
    const std::string what = step.what;
    const Clock::time_point now = start + milliseconds(step.at_ms);
    if (what == "taken") {
      order.key_taken(now);
    } else if (what == "expire") {
      // Called at whatever time the step names, even before the deadline, where it must change
      // nothing.
      order.expire(now);
    } else {
      // Drops the first word: "key a" gives "a" and "other release c" gives "release c". Without a
      // space, find returns npos, and adding 1 wraps to 0, which keeps the whole text.
      const std::string label = what.substr(what.find(' ') + 1);
      const InputKind kind = what.rfind("key ", 0) == 0    ? InputKind::kKeyPress
                             : what.rfind("click", 0) == 0 ? InputKind::kClick
                                                           : InputKind::kOther;
      // Clicks keep their full text, so "click 1" and "click 2" can be told apart in the result.
      order.arrive(kind, kind == InputKind::kClick ? what : label, now);
    }
  }
  *in_flight = order.keys_in_flight();
  return handed;
}

// Taking the array by reference lets N be deduced, so a table can grow without a count to update.
template <std::size_t N>
void expect_cases(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    std::size_t in_flight = 0;
    EXPECT_EQ(run(c.steps, &in_flight), c.handed_on) << c.name;
    EXPECT_EQ(in_flight, c.in_flight) << c.name;
  }
}

TEST(InputOrder, AClickComesAfterTheKeysTypedBeforeIt) {
  // In the second-click case, the one "taken" frees "click 1" and then "key b"; handing on that
  // key raises the count to 1 again, which stops the drain at "click 2".
  const Case cases[] = {
      {"nothing typed: a click goes at once", {{"click"}}, "click", 0},
      {"keys taken already", {{"key a"}, {"key b"}, {"taken"}, {"taken"}, {"click"}}, "a,b,click", 0},
      {"a click waits for the keys still in flight", {{"key a"}, {"key b"}, {"click"}, {"taken"}}, "a,b", 1},
      {"and goes once the last is taken",
       {{"key a"}, {"key b"}, {"click"}, {"taken"}, {"taken"}},
       "a,b,click",
       0},
      {"what comes after a held click stays behind it, in order",
       {{"key a"}, {"click press"}, {"other motion"}, {"click release"}, {"key c"}, {"other release c"}},
       "a",
       1},
      {"and follows it once the keys are taken: the key typed after the click is in flight",
       {{"key a"}, {"click press"}, {"other motion"}, {"click release"}, {"key c"}, {"taken"}},
       "a,click press,motion,click release,c",
       1},
      {"a second click waits for the keys handed on after the first",
       {{"key a"}, {"click 1"}, {"key b"}, {"click 2"}, {"taken"}},
       "a,click 1,b",
       1},
      {"key releases, motion and scrolling go at once and are not counted",
       {{"other release a"}, {"other motion"}, {"other scroll"}, {"click"}},
       "release a,motion,scroll,click",
       0},
      {"a key the page took without the window counting it frees no later click",
       {{"taken"}, {"key a"}, {"click"}},
       "a",
       1},
  };
  expect_cases(cases);
}

TEST(InputOrder, KeysThePageNeverTakesHoldAClickNoLongerThanThePatienceSinceTheLastProgress) {
  // Times are chosen on either side of the limit. With a key taken at 800 the deadline moves to
  // 1800, so expiring at 1799 does nothing and at 1800 lets the click go. A click at 900 is due at
  // 1900, however old the key before it is.
  const Case cases[] = {
      {"before the patience is up", {{"key a", 0}, {"click", 0}, {"expire", 999}}, "a", 1},
      {"at the patience", {{"key a", 0}, {"click", 0}, {"expire", 1000}}, "a,click", 0},
      {"a key taken starts the patience again",
       {{"key a", 0}, {"key b", 0}, {"click", 0}, {"taken", 800}, {"expire", 1000}, {"expire", 1799}},
       "a,b",
       1},
      {"and it runs out a patience after that key",
       {{"key a", 0}, {"key b", 0}, {"click", 0}, {"taken", 800}, {"expire", 1800}},
       "a,b,click",
       0},
      {"the patience runs from when the click came, not from the keys",
       {{"key a", 0}, {"click", 900}, {"expire", 1000}},
       "a",
       1},
      {"given up keys are forgotten: the next click goes at once",
       {{"key a", 0}, {"click 1", 0}, {"expire", 1000}, {"click 2", 1001}},
       "a,click 1,click 2",
       0},
      {"a late word of a given up key is ignored",
       {{"key a", 0}, {"click 1", 0}, {"expire", 1000}, {"taken", 1100}, {"key b", 1200}, {"click 2", 1200}},
       "a,click 1,b",
       1},
  };
  expect_cases(cases);
}

TEST(InputOrder, TheDeadlineIsSetOnlyWhileAClickWaits) {
  Order order([](std::string&) {}, kPatience);
  const Clock::time_point start{};
  order.arrive(InputKind::kKeyPress, "a", start);
  // A key in flight alone sets no deadline, since nothing is held up by it.
  EXPECT_FALSE(order.deadline());
  order.arrive(InputKind::kClick, "click", start + milliseconds(100));
  ASSERT_TRUE(order.deadline());
  // Counted from the click at 100 ms, not from the key at 0.
  EXPECT_EQ(*order.deadline(), start + milliseconds(1100));
  // Taking the only key drains the held click, and the deadline goes with it.
  order.key_taken(start + milliseconds(300));
  EXPECT_FALSE(order.deadline());
  EXPECT_EQ(order.held(), 0U);
}

TEST(InputOrder, AnEventThatArrivesWhileAnotherIsHandedOnKeepsItsPlace) {
  // Handing an event to GTK can run a nested loop, in which the display's
  // next events arrive.
  std::vector<std::string> handed;
  // The callback needs the object that is still being constructed, so it goes through a pointer
  // set before the first event.
  Order* self = nullptr;
  Order order(
      [&](std::string& event) {
        handed.push_back(event);
        // While "press" is delivered, "release" is still held, so "motion" queues behind it. The
        // nested drain returns at once, and the outer loop hands on both.
        if (event == "press") self->arrive(InputKind::kOther, "motion", {});
      },
      kPatience);
  self = &order;
  order.arrive(InputKind::kKeyPress, "a", {});
  order.arrive(InputKind::kClick, "press", {});
  order.arrive(InputKind::kClick, "release", {});
  // Until here "a" is in flight and holds both clicks; this call starts the drain that delivers
  // the rest.
  order.key_taken({});
  EXPECT_EQ(handed, (std::vector<std::string>{"a", "press", "release", "motion"}));
}

}  // namespace
}  // namespace korvinel::platform
