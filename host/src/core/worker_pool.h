// A fixed pool of worker threads that runs bridge commands. Commands may block
// (a database statement waits for its connection's own thread), so the pool is
// sized for blocking work rather than for the number of cores.
//
// A posted task goes to the worker that went idle last, and only that worker
// is woken: its stack and caches are the warmest, and the others sleep on.
// A task posted while every worker is busy waits for the next one to finish.
//
// post() may be called from any thread. shutdown() (and the destructor) stop
// taking work, finish what was queued and join the workers; call them from
// the thread that owns the pool (the main thread, at exit).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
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
  struct Worker {
    std::condition_variable wake;
    bool woken = false;  // taken off the idle list by post(); guarded by mutex_
    std::thread thread;
  };

  void work(Worker& self);

  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  std::vector<Worker*> idle_;  // the worker that went idle last is at the back
  bool stopping_ = false;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace korvinel
