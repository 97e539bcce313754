// post_to_main_loop (shell_window.h): the one way work done on other threads
// comes back to the GTK thread.
//
// One GLib source on the default main context carries every posted piece of
// work: posting appends to its queue and, only when the queue was empty,
// makes the source ready, which wakes the loop once; the loop then runs
// everything queued in one dispatch. A burst of replies costs one wake-up
// and no source or allocation of GLib's per reply.

#include <glib.h>

#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "core/logging.h"
#include "platform/shell_window.h"

namespace korvinel::platform {

namespace {

using Work = std::function<void()>;

struct PostedWork {
  std::mutex mutex;
  std::vector<Work> queued;   // guarded by mutex
  std::vector<Work> running;  // GTK thread only
  GSource* source = nullptr;
};

void run_guarded(Work& work) {
  try {
    work();
  } catch (const std::exception& e) {
    log::host()->error("work posted to the main loop threw: {}", e.what());
  } catch (...) {
    log::host()->error("work posted to the main loop threw");
  }
}

PostedWork& posted_work();

// GTK thread. Work that runs a nested loop (a modal dialog) does not hold
// up what is posted meanwhile: the source may be dispatched again inside it.
gboolean dispatch_posted(GSource* source, GSourceFunc, gpointer) {
  PostedWork& posted = posted_work();
  // Not ready again until the next post into an empty queue.
  g_source_set_ready_time(source, -1);
  std::vector<Work> batch;
  {
    std::lock_guard lock(posted.mutex);
    batch.swap(posted.queued);
  }
  for (Work& work : batch) run_guarded(work);
  return G_SOURCE_CONTINUE;
}

GSourceFuncs posted_source_funcs = {nullptr, nullptr, dispatch_posted, nullptr, nullptr, nullptr};

// Made on first use and kept for the life of the process (work posted after
// the loop has ended is never run, and is not destroyed at exit either).
PostedWork& posted_work() {
  static PostedWork* const posted = [] {
    auto* made = new PostedWork();
    made->source = g_source_new(&posted_source_funcs, sizeof(GSource));
    g_source_set_priority(made->source, G_PRIORITY_DEFAULT);
    g_source_set_name(made->source, "korvinel posted work");
    g_source_set_can_recurse(made->source, TRUE);
    g_source_attach(made->source, nullptr);
    return made;
  }();
  return *posted;
}

}  // namespace

void post_to_main_loop(std::function<void()> work) {
  PostedWork& posted = posted_work();
  bool was_empty = false;
  {
    std::lock_guard lock(posted.mutex);
    was_empty = posted.queued.empty();
    posted.queued.push_back(std::move(work));
  }
  // Any thread: GLib wakes the loop if it sleeps.
  if (was_empty) g_source_set_ready_time(posted.source, 0);
}

}  // namespace korvinel::platform
