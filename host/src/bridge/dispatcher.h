// Runs the page's command messages: admission on the calling thread, the
// command itself on the worker pool, the reply back on the main loop.
//
// dispatch() is called on the GTK thread. The reply callback always runs on
// the GTK thread, through the poster the platform layer hands in (the one
// place where work is marshalled back to the loop). No exception leaves a
// command: a throwing handler answers with its message as error text.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <spdlog/logger.h>
#include <nlohmann/json.hpp>

#include "bridge/command_registry.h"
#include "bridge/permissions.h"
#include "core/result.h"
#include "core/worker_pool.h"

namespace korvinel::bridge {

class Dispatcher {
 public:
  using Reply = std::function<void(Result<nlohmann::json>)>;
  using TextReply = std::function<void(Result<JsonText>)>;
  using Poster = std::function<void(std::function<void()>)>;

  Dispatcher(std::string run_key, const CommandRegistry& registry, const PermissionTable& table,
             WorkerPool& pool, Poster to_main_loop);

  // With a text reply, a command that has a text form answers through it
  // (on the same terms as `reply`); refusals and every other command answer
  // through `reply`.
  void dispatch(std::string_view message_text, const Sender& sender, Reply reply,
                TextReply text_reply = nullptr);

 private:
  std::string run_key_;
  const CommandRegistry& registry_;
  const PermissionTable& table_;
  WorkerPool& pool_;
  Poster to_main_loop_;
  // Looked up once: finding a logger by name takes the registry's locks.
  std::shared_ptr<spdlog::logger> log_;
};

// Runs a handler, turning a thrown exception into an error. Any thread.
Result<nlohmann::json> run_guarded(const CommandHandler& handler, const nlohmann::json& args,
                                   const CommandContext& context);
Result<JsonText> run_guarded(const TextCommandHandler& handler, const nlohmann::json& args,
                             const CommandContext& context);

}  // namespace korvinel::bridge
