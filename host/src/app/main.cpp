// Korvinel Gaming POS: the native host's entry point.
//
// `main` hands over to `run`, which starts everything on the main thread in
// order: logger, banner, migrations, invocation key, the shell bridge and the
// SQL bridge, the configuration (on a thread with an 8 MiB stack), the
// database preload, then the event loop that opens the window "main". The
// process ends with 0 when the window closes, and with 101 after a message on
// standard error when any start step fails.

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "bridge/command_registry.h"
#include "bridge/dispatcher.h"
#include "bridge/page_script.h"
#include "config/assets.h"
#include "config/context.h"
#include "core/app_dirs.h"
#include "core/invocation_key.h"
#include "core/logging.h"
#include "core/worker_pool.h"
#include "platform/shell_window.h"
#include "shell/shell_bridge.h"
#include "sql/migrations.h"
#include "sql/sql_bridge.h"

#ifdef KORVINEL_TEST_HOOKS
#include "app/test_hooks.h"
#endif

namespace korvinel {

namespace {

constexpr int kStartFailure = 101;
constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;

int fail_start(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  return kStartFailure;
}

struct ContextJob {
  std::optional<Result<config::Context>> result;
};

void* context_thread_entry(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  try {
#ifdef KORVINEL_TEST_HOOKS
    if (test_hooks::fail_context()) {
      job->result.emplace(
          make_error("the configuration was made to fail (KORVINEL_TEST_FAIL_CONTEXT is set)"));
      return nullptr;
    }
#endif
    job->result.emplace(config::context_thread_main());
  } catch (const std::exception& e) {
    job->result.emplace(make_error(e.what()));
  } catch (...) {
    job->result.emplace(make_error("unknown error"));
  }
  return nullptr;
}

// Builds the configuration on its own thread, so that building it can never
// overflow the main thread's stack. Main thread; blocks until done.
Result<config::Context> build_context_on_thread(std::string& thread_error) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStackBytes);
  ContextJob job;
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, context_thread_entry, &job);
  pthread_attr_destroy(&attributes);
  if (created != 0) {
    thread_error = std::strerror(created);
    return make_error("thread");
  }
  pthread_setname_np(thread, "context-create");
  pthread_join(thread, nullptr);
  if (!job.result) return make_error("the configuration thread returned nothing");
  return std::move(*job.result);
}

}  // namespace

int run() {
  // 1. Logger.
  log::install_from_environment();
  // 2. Banner and the first record.
  std::fputs("=== Korvinel Gaming POS Starting ===\n", stdout);
  std::fflush(stdout);
  auto log = log::host();
  log->info("Starting Korvinel Gaming POS...");

  // 3. Migrations.
  auto migrations = sql::schema_migrations();

  // 4. The builder's invocation key.
  auto key = make_invocation_key();
  if (!key) return fail_start("Failed to setup app: " + key.error().message);

  // 5. The shell bridge, then 6. the SQL bridge.
  bridge::CommandRegistry registry;
  shell::register_shell_commands(registry, platform::open_with_default_program);
  auto sql_bridge = std::make_shared<sql::SqlBridge>(
      roaming_app_data_dir(), sql::MigrationMap{{sql::kDatabaseAddress, std::move(migrations)}});
  sql::register_sql_commands(registry, sql_bridge);

  // 7. The configuration.
  std::string thread_error;
  auto context = build_context_on_thread(thread_error);
  if (!thread_error.empty()) return fail_start("unable to create thread with 8MiB stack: " + thread_error);
  if (!context) {
    return fail_start("error: creating the generated configuration failed: " + context.error().message);
  }

  // 8. Build: the display, then the database preload, before any window.
  if (auto toolkit = platform::init_toolkit(); !toolkit) {
    return fail_start("Failed to setup app: " + toolkit.error().message);
  }
  if (auto preloaded = sql_bridge->preload(context->sql_preload); !preloaded) {
    // The bridge's error names itself and the database or migration.
    return fail_start("error while running the application: " + preloaded.error().message);
  }
  log->debug("database ready");

  // 9. The event loop and the window.
  Result<void> ran;
  {
    WorkerPool pool(std::max(8U, 2 * std::thread::hardware_concurrency()));
    // Assets have threads of their own: the page must load even while every
    // command thread waits on the database.
    WorkerPool asset_pool(2);
    const assets::AssetServer assets(*context->assets);
    bridge::Dispatcher dispatcher(*key, registry, context->permissions, pool, platform::post_to_main_loop);
    platform::ShellSetup setup{
        *context,
        {bridge::bridge_init_script(*key), shell::link_click_script()},
        dispatcher,
        assets,
        asset_pool,
        local_app_data_dir(),
        platform::user_cache_dir(context->identity.identifier),
        {},
    };
#ifdef KORVINEL_TEST_HOOKS
    setup.test_hooks = test_hooks::window_hooks(pool);
    for (auto& script : test_hooks::page_scripts()) setup.page_scripts.push_back(std::move(script));
#endif
    ran = platform::run_event_loop(setup);
    // Nobody is left to read an answer: running statements stop now, so the
    // commands still queued finish at once.
    sql_bridge->stop_all();
    // Commands and asset reads still running finish before the dispatcher and
    // the asset server they use go away.
    pool.shutdown();
    asset_pool.shutdown();
  }

  // 10. Exit: close every database pool, waiting for them.
  sql_bridge->close_all();
  if (!ran) return fail_start("Failed to setup app: " + ran.error().message);
  log->debug("the window closed; exiting");
  return 0;
}

}  // namespace korvinel

int main() { return korvinel::run(); }
