/*
 * Turns one message from the page into one answer. Text that does not parse or is not admitted is
 * answered inside dispatch itself, before anything is queued; an admitted command becomes a pool
 * task that runs its handler through run_guarded and posts the result back through to_main_loop_.
 * The text and value paths differ only in the handler and the reply they use.
 */
#include "bridge/dispatcher.h"

#include <exception>
#include <memory>

#include "core/logging.h"

namespace korvinel::bridge {

Dispatcher::Dispatcher(std::string run_key, const CommandRegistry& registry, const PermissionTable& table,
                       WorkerPool& pool, Poster to_main_loop)
    : run_key_(std::move(run_key)),
      registry_(registry),
      table_(table),
      pool_(pool),
      to_main_loop_(std::move(to_main_loop)),
      log_(log::host()) {}

namespace {

// The handler's own Result, error or not, passes through unchanged; only a throw is converted. For
// example, a runtime_error("exploded") comes back as an Error with the message "exploded".
template <typename Answer, typename Handler>
Result<Answer> run_guarded_as(const Handler& handler, const nlohmann::json& args,
                              const CommandContext& context) {
  try {
    return handler(args, context);
  } catch (const std::exception& e) {
    return make_error(e.what());
  } catch (...) {
    return make_error("the command failed with an unknown error");
  }
}

}  // namespace

Result<nlohmann::json> run_guarded(const CommandHandler& handler, const nlohmann::json& args,
                                   const CommandContext& context) {
  return run_guarded_as<nlohmann::json>(handler, args, context);
}

Result<JsonText> run_guarded(const TextCommandHandler& handler, const nlohmann::json& args,
                             const CommandContext& context) {
  return run_guarded_as<JsonText>(handler, args, context);
}

void Dispatcher::dispatch(std::string_view message_text, const Sender& sender, Reply reply,
                          TextReply text_reply) {
  auto message = parse_command_message(message_text);
  if (!message) {
    reply(message.error());
    return;
  }
  auto admission = admit(run_key_, *message, sender, registry_, table_);
  if (!admission) {
    log_->debug("refused command {}: {}", message->command, admission.error().message);
    reply(admission.error());
    return;
  }
  log_->debug("admitted command {} from window {}", message->command, sender.window_label);

  // The task owns what it needs; the handler pointers stay valid because the
  // registry outlives the pool.
  if (const TextCommandHandler* text_handler = text_reply ? registry_.find_text(message->command) : nullptr) {
    // The reply is shared because both the task and the fallback below need it: once the task has
    // been moved into post, the reply could not be taken back out of it.
    auto shared_text_reply = std::make_shared<TextReply>(std::move(text_reply));
    auto task = [this, text_handler, context = std::move(admission->context), args = std::move(message->args),
                 shared_text_reply] {
      // Held by pointer, so copying the posted closure, as std::function may, does not copy a
      // large answer.
      auto result = std::make_shared<Result<JsonText>>(run_guarded(*text_handler, args, context));
      to_main_loop_([shared_text_reply, result] { (*shared_text_reply)(std::move(*result)); });
    };
    if (!pool_.post(std::move(task))) (*shared_text_reply)(make_error("the host is shutting down"));
    return;
  }
  auto shared_reply = std::make_shared<Reply>(std::move(reply));
  auto task = [this, handler = admission->handler, context = std::move(admission->context),
               args = std::move(message->args), shared_reply] {
    auto result = std::make_shared<Result<nlohmann::json>>(run_guarded(*handler, args, context));
    to_main_loop_([shared_reply, result] { (*shared_reply)(std::move(*result)); });
  };
  // When post returns false the answer is given here, on the calling thread, without going through
  // the loop.
  if (!pool_.post(std::move(task))) (*shared_reply)(make_error("the host is shutting down"));
}

}  // namespace korvinel::bridge
