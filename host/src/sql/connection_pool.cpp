#include "sql/connection_pool.h"

#include <exception>

namespace korvinel::sql {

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

std::future<Result<nlohmann::json>> ConnectionPool::submit(Job job) {
  std::promise<Result<nlohmann::json>> promise;
  auto future = promise.get_future();
  {
    std::lock_guard lock(mutex_);
    if (!closing_) {
      queue_.push_back(Task{std::move(job), std::move(promise)});
      wake_.notify_one();
      return future;
    }
  }
  promise.set_value(make_error("the database pool is closed"));
  return future;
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
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;  // closing and drained
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      task.promise.set_value(task.job(connection));
    } catch (const std::exception& e) {
      task.promise.set_value(make_error(std::string("internal error: ") + e.what()));
    } catch (...) {
      task.promise.set_value(make_error("internal error"));
    }
  }
}

}  // namespace korvinel::sql
