// A few connections to one database file, each with its own worker thread.
//
// Jobs go into one shared queue; whichever worker is free takes the next
// one, so commands from the page run in parallel while each connection runs
// its statements one after another. run() may be called from any thread
// except a worker of this pool; close() likewise.
//
// A point select takes a few microseconds, while putting a sleeping thread
// back on a core takes tens: so a worker that has just finished watches the
// queue for a short while before it sleeps, and a caller watches for its
// answer for a short while before it sleeps.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "sql/sqlite_connection.h"

namespace korvinel::sql {

class ConnectionPool {
 public:
  using Job = std::function<Result<nlohmann::json>(Connection&)>;

  static constexpr std::size_t kDefaultSize = 4;

  // Opens `size` connections to `file` (each with the per-connection
  // settings) and starts their workers.
  static Result<std::shared_ptr<ConnectionPool>> open(const std::filesystem::path& file,
                                                      std::size_t size = kDefaultSize);

  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // Runs a job on the next free connection and waits for its result; an
  // error once the pool is closed. A job that throws answers with the
  // exception's text.
  Result<nlohmann::json> run(Job job);

  // Stops taking jobs, lets the workers finish the queued ones, and waits
  // for them to end. Idempotent.
  void close();

 private:
  ConnectionPool() = default;
  void worker_loop(Connection& connection);

  struct Completion {
    std::atomic<bool> done{false};
    std::optional<Result<nlohmann::json>> result;
  };
  struct Task {
    Job job;
    std::shared_ptr<Completion> completion;
  };

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  std::atomic<std::size_t> queued_{0};  // queue_.size(), readable without the lock
  bool closing_ = false;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::vector<std::thread> workers_;
  std::mutex close_mutex_;
};

}  // namespace korvinel::sql
