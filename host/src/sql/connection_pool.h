// A few connections to one database file, lent out one job at a time.
//
// run() takes a free connection, runs the job on the calling thread and
// gives the connection back, so commands from the page run in parallel (up
// to the pool's size) while each connection is used by one thread at a
// time. When every connection is busy the caller waits for the next one to
// come back. A point select takes a few microseconds, while handing a job
// to another thread and waking it takes tens, so no job changes threads.
// run() and close() may be called from any thread; a job must not call
// run() on its own pool.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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
  // settings).
  static Result<std::shared_ptr<ConnectionPool>> open(const std::filesystem::path& file,
                                                      std::size_t size = kDefaultSize,
                                                      ConnectionLimits limits = {});

  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // Runs a job on the next free connection and returns its result; an
  // error once the pool is closed. A job that throws answers with the
  // exception's text.
  Result<nlohmann::json> run(const Job& job);

  // Stops lending connections to new callers, lets the callers already
  // waiting and the jobs running finish, then closes the connections.
  // Idempotent.
  void close();

  // The program is closing: interrupts every running statement and makes
  // the jobs still to come fail at once, so close() need not wait for a
  // long query. Any thread; idempotent.
  void stop();

 private:
  ConnectionPool() = default;

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<Connection*> idle_;
  std::size_t waiting_ = 0;  // callers admitted before close, not yet served
  bool closing_ = false;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::mutex close_mutex_;
};

}  // namespace korvinel::sql
