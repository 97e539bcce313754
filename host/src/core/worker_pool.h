// A fixed pool of worker threads that runs bridge commands. Commands may block
// (a database statement waits for its connection's own thread), so the pool is
// sized for blocking work rather than for the number of cores.
//
// post() may be called from any thread. shutdown() (and the destructor) stop
// taking work, finish what was queued and join the workers; call them from
// the thread that owns the pool (the main thread, at exit).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvinel {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a task; returns false (and drops it) once the pool is stopping.
  // A task must not throw; if it does, the exception is swallowed and logged.
  bool post(std::function<void()> task);

  // Stops taking work, finishes what was queued and joins the workers. Call
  // it before anything the queued tasks use goes away. Idempotent; the
  // owning thread only.
  void shutdown();

  [[nodiscard]] std::size_t size() const { return workers_.size(); }

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace korvinel
