/*
 * Shares a fixed set of SQLite connections among calling threads. open() fills connections_, which
 * owns them, and idle_, which points at the free ones. run() takes a pointer out of idle_ and puts
 * it back after the job, and close() waits until idle_ is full again before it frees them. mutex_
 * guards this state but is not held while a job runs.
 */
#include "sql/connection_pool.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace korvinel::sql {

Result<std::shared_ptr<ConnectionPool>> ConnectionPool::open(const std::filesystem::path& file,
                                                             std::size_t size, ConnectionLimits limits) {
  std::shared_ptr<ConnectionPool> pool(new ConnectionPool());
  // A size of 0 still opens one connection, as run() would otherwise wait forever.
  for (std::size_t i = 0; i < std::max<std::size_t>(size, 1); ++i) {
    auto connection = Connection::open(file, limits);
    if (!connection) return connection.error();
    pool->connections_.push_back(std::move(*connection));
  }
  for (auto& connection : pool->connections_) pool->idle_.push_back(connection.get());
  return pool;
}

ConnectionPool::~ConnectionPool() { close(); }

Result<nlohmann::json> ConnectionPool::run(const Job& job) {
  Connection* connection = nullptr;
  {
    std::unique_lock lock(mutex_);
    if (closing_) return make_error("the database pool is closed");
    ++waiting_;
    returned_.wait(lock, [this] { return !idle_.empty(); });
    --waiting_;
    connection = idle_.back();
    idle_.pop_back();
  }
  std::optional<Result<nlohmann::json>> result;
  // An exception that got past here would keep the connection out of idle_, and close() would
  // never return.
  try {
    result.emplace(job(*connection));
  } catch (const std::exception& e) {
    result.emplace(make_error(std::string("internal error: ") + e.what()));
  } catch (...) {
    result.emplace(make_error("internal error"));
  }
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(connection);
  }
  // Waiting callers and a closing pool both wait on this.
  returned_.notify_all();
  return std::move(*result);
}

void ConnectionPool::stop() {
  std::lock_guard lock(mutex_);
  // The connections stay open until close(), which waits for them.
  for (auto& connection : connections_) connection->stop();
}

void ConnectionPool::close() {
  std::lock_guard close_lock(close_mutex_);
  std::unique_lock lock(mutex_);
  closing_ = true;
  // idle_ can be full while an admitted caller has yet to wake, so waiting_ must be 0 too.
  returned_.wait(lock, [this] { return waiting_ == 0 && idle_.size() == connections_.size(); });
  idle_.clear();
  connections_.clear();  // closes the sqlite handles
}

}  // namespace korvinel::sql
