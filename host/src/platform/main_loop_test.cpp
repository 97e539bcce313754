// post_to_main_loop: work from any thread runs on the loop's thread, all of
// it, in the order each thread posted it, also when posted from posted work
// or after work that threw.

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/shell_window.h"

namespace korvinel::platform {
namespace {

// Iterates the default main context until `done` holds or 30 s have passed.
template <typename Done>
bool run_loop_until(Done done) {
  bool expired = false;
  const guint timer = g_timeout_add_seconds(
      30,
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &expired);
  while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
  if (!expired) g_source_remove(timer);
  return !expired;
}

TEST(MainLoop, RunsWorkFromManyThreadsOnTheLoopThreadInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  const auto loop_thread = std::this_thread::get_id();
  std::vector<std::vector<int>> ran(kThreads);  // touched on the loop thread only
  std::atomic<int> off_thread{0};
  int count = 0;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        post_to_main_loop([&, t, i] {
          if (std::this_thread::get_id() != loop_thread) ++off_thread;
          ran[t].push_back(i);
          ++count;
        });
        if (i % 64 == 0) std::this_thread::yield();
      }
    });
  }
  ASSERT_TRUE(run_loop_until([&] { return count == kThreads * kEach; })) << count << " ran";
  for (auto& poster : posters) poster.join();
  EXPECT_EQ(off_thread.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(ran[t].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
  }
}

TEST(MainLoop, RunsWorkPostedByPostedWorkAndWorkAfterOneThatThrew) {
  std::vector<const char*> ran;
  post_to_main_loop([] { throw std::runtime_error("posted work failed"); });
  post_to_main_loop([&] {
    ran.push_back("first");
    post_to_main_loop([&] { ran.push_back("posted by the first"); });
  });
  post_to_main_loop([&] { ran.push_back("second"); });
  ASSERT_TRUE(run_loop_until([&] { return ran.size() == 3; }));
  EXPECT_STREQ(ran[0], "first");
  EXPECT_STREQ(ran[1], "second");
  EXPECT_STREQ(ran[2], "posted by the first");
}

}  // namespace
}  // namespace korvinel::platform
