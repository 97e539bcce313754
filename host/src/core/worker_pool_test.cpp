#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>

namespace korvinel {
namespace {

TEST(WorkerPool, RunsBlockingTasksSideBySide) {
  WorkerPool pool(4);
  std::latch all_started(4);
  std::atomic<int> done{0};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(pool.post([&] {
      all_started.count_down();
      all_started.wait();  // only returns if four tasks run at once
      ++done;
    }));
  }
  while (done.load() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(WorkerPool, FinishesQueuedWorkAndSurvivesAThrowingTask) {
  std::atomic<int> done{0};
  {
    WorkerPool pool(1);
    pool.post([] { throw std::runtime_error("boom"); });
    for (int i = 0; i < 100; ++i) pool.post([&] { ++done; });
  }
  EXPECT_EQ(done.load(), 100);
}

TEST(WorkerPool, ShutdownWaitsForRunningWorkAndRefusesNewWork) {
  WorkerPool pool(2);
  std::atomic<bool> finished{false};
  pool.post([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
  });
  pool.shutdown();
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(pool.post([] {}));
  pool.shutdown();  // a second call is harmless
}

}  // namespace
}  // namespace korvinel
