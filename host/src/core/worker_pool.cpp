/*
 * Runs queued tasks on a fixed set of threads. One mutex guards the queue, the idle list and the
 * flags, while each worker sleeps on its own condition variable so that post() can wake exactly
 * one. Shutdown sets the stop flag, wakes every worker and joins them once the queue is empty.
 */
#include "core/worker_pool.h"

#include <exception>

#include "core/logging.h"

namespace korvinel {

WorkerPool::WorkerPool(std::size_t threads) {
  if (threads == 0) threads = 1;
  workers_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) workers_.push_back(std::make_unique<Worker>());
  for (auto& worker : workers_) worker->thread = std::thread([this, w = worker.get()] { work(*w); });
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  for (auto& worker : workers_) worker->wake.notify_one();
  for (auto& worker : workers_) {
    // A joined thread is no longer joinable, which makes a second shutdown harmless.
    if (worker->thread.joinable()) worker->thread.join();
  }
}

bool WorkerPool::post(std::function<void()> task) {
  Worker* chosen = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    queue_.push_back(std::move(task));
    if (!idle_.empty()) {
      chosen = idle_.back();
      idle_.pop_back();
      // Set under the lock together with leaving the idle list, so the worker can tell a real
      // wake-up from a spurious one.
      chosen->woken = true;
    }
  }
  if (chosen != nullptr) chosen->wake.notify_one();
  return true;
}

void WorkerPool::work(Worker& self) {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      // The queue is looked at before going idle, under the lock, so a task
      // posted while this worker was busy is never left waiting.
      while (queue_.empty() && !stopping_) {
        self.woken = false;
        // A busy worker may take the task first; the woken one then finds the queue empty and
        // lists itself again.
        idle_.push_back(&self);
        self.wake.wait(lock, [&] { return self.woken || stopping_; });
      }
      if (queue_.empty()) return;  // stopping and drained
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      task();
    } catch (const std::exception& e) {
      log::host()->error("a worker task threw: {}", e.what());
    } catch (...) {
      log::host()->error("a worker task threw a non-standard exception");
    }
  }
}

}  // namespace korvinel
