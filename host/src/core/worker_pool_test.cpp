#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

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

// Posts from several threads while the workers go busy and idle again: a
// task posted just as a worker goes to sleep must still run.
TEST(WorkerPool, RunsEveryTaskPostedFromManyThreads) {
  for (std::size_t workers : {1U, 3U, 16U}) {
    constexpr int kPosters = 4;
    constexpr int kTasks = 2000;
    WorkerPool pool(workers);
    std::atomic<int> done{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
      posters.emplace_back([&] {
        for (int i = 0; i < kTasks; ++i) {
          ASSERT_TRUE(pool.post([&] { ++done; }));
          if (i % 100 == 0) std::this_thread::yield();
        }
      });
    }
    for (auto& poster : posters) poster.join();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (done.load() < kPosters * kTasks && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(done.load(), kPosters * kTasks) << workers << " workers";
  }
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
