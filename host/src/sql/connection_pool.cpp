#include "sql/connection_pool.h"

#include <chrono>
#include <exception>

namespace korvinel::sql {
namespace {

// How long a worker or a caller keeps looking before it sleeps.
constexpr auto kWorkerSpin = std::chrono::microseconds(200);
constexpr auto kCallerSpin = std::chrono::microseconds(200);

template <typename Ready>
bool spin_until(Ready ready, std::chrono::microseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (ready()) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::yield();
  }
}

}  // namespace

Result<std::shared_ptr<ConnectionPool>> ConnectionPool::open(const std::filesystem::path& file,
                                                             std::size_t size) {
  std::shared_ptr<ConnectionPool> pool(new ConnectionPool());
  for (std::size_t i = 0; i < std::max<std::size_t>(size, 1); ++i) {
    auto connection = Connection::open(file);
    if (!connection) return connection.error();
    pool->connections_.push_back(std::move(*connection));
  }
  for (auto& connection : pool->connections_) {
    pool->workers_.emplace_back([raw = pool.get(), c = connection.get()] { raw->worker_loop(*c); });
  }
  return pool;
}

ConnectionPool::~ConnectionPool() { close(); }

Result<nlohmann::json> ConnectionPool::run(Job job) {
  auto completion = std::make_shared<Completion>();
  {
    std::lock_guard lock(mutex_);
    if (closing_) return make_error("the database pool is closed");
    queue_.push_back(Task{std::move(job), completion});
    queued_.store(queue_.size(), std::memory_order_release);
  }
  wake_.notify_one();
  auto done = [&] { return completion->done.load(std::memory_order_acquire); };
  if (!spin_until(done, kCallerSpin)) {
    while (!done()) completion->done.wait(false, std::memory_order_acquire);
  }
  return std::move(*completion->result);
}

void ConnectionPool::close() {
  std::lock_guard close_lock(close_mutex_);
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  workers_.clear();
  connections_.clear();  // closes the sqlite handles
}

void ConnectionPool::worker_loop(Connection& connection) {
  for (;;) {
    spin_until([this] { return queued_.load(std::memory_order_acquire) != 0; }, kWorkerSpin);
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;  // closing and drained
      task = std::move(queue_.front());
      queue_.pop_front();
      queued_.store(queue_.size(), std::memory_order_release);
    }
    std::optional<Result<nlohmann::json>> result;
    try {
      result.emplace(task.job(connection));
    } catch (const std::exception& e) {
      result.emplace(make_error(std::string("internal error: ") + e.what()));
    } catch (...) {
      result.emplace(make_error("internal error"));
    }
    task.completion->result = std::move(result);
    task.completion->done.store(true, std::memory_order_release);
    task.completion->done.notify_one();
  }
}

}  // namespace korvinel::sql
