#include "sql/connection_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sql/test_support.h"

namespace korvinel::sql {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

std::shared_ptr<ConnectionPool> open_pool(const testing::TempDir& dir, std::size_t size) {
  auto pool = ConnectionPool::open(dir.path() / "pool.db", size);
  if (!pool) ADD_FAILURE() << pool.error().message;
  return pool ? *pool : nullptr;
}

// More callers than connections: every job runs, never two on one
// connection at once, and never more at once than the pool holds.
TEST(ConnectionPool, LendsEachConnectionToOneCallerAtATime) {
  testing::TempDir dir;
  auto pool = open_pool(dir, 3);
  ASSERT_TRUE(pool);
  std::mutex mutex;
  std::set<Connection*> in_use;
  std::atomic<int> overlaps{0}, most{0}, done{0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 12; ++i) {
    callers.emplace_back([&] {
      for (int k = 0; k < 20; ++k) {
        auto r = pool->run([&](Connection& c) -> Result<json> {
          {
            std::lock_guard lock(mutex);
            if (!in_use.insert(&c).second) ++overlaps;
            most = std::max<int>(most, static_cast<int>(in_use.size()));
          }
          std::this_thread::sleep_for(50us);
          std::lock_guard lock(mutex);
          in_use.erase(&c);
          return json(1);
        });
        if (r.ok()) ++done;
      }
    });
  }
  for (auto& t : callers) t.join();
  EXPECT_EQ(done.load(), 240);
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_LE(most.load(), 3);
}

// close() waits for the running job and then refuses new ones; a throwing
// job answers with its text and gives its connection back.
TEST(ConnectionPool, CloseWaitsForRunningJobsThenRefuses) {
  testing::TempDir dir;
  auto pool = open_pool(dir, 1);
  ASSERT_TRUE(pool);
  auto thrown = pool->run([](Connection&) -> Result<json> { throw std::runtime_error("boom"); });
  ASSERT_FALSE(thrown.ok());
  EXPECT_EQ(thrown.error().message, "internal error: boom");

  std::atomic<bool> started{false}, finished{false};
  std::thread slow([&] {
    auto r = pool->run([&](Connection& c) -> Result<json> {
      started = true;
      std::this_thread::sleep_for(100ms);
      if (auto e = c.exec("SELECT 1"); !e) return e.error();
      finished = true;
      return json(true);
    });
    EXPECT_TRUE(r.ok());
  });
  while (!started) std::this_thread::yield();
  pool->close();
  EXPECT_TRUE(finished.load());
  slow.join();
  auto refused = pool->run([](Connection&) -> Result<json> { return json(1); });
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "the database pool is closed");
  pool->close();  // idempotent
}

}  // namespace
}  // namespace korvinel::sql
