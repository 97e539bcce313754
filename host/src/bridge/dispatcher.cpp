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
      to_main_loop_(std::move(to_main_loop)) {}

Result<nlohmann::json> run_guarded(const CommandHandler& handler, const nlohmann::json& args,
                                   const CommandContext& context) {
  try {
    return handler(args, context);
  } catch (const std::exception& e) {
    return make_error(e.what());
  } catch (...) {
    return make_error("the command failed with an unknown error");
  }
}

void Dispatcher::dispatch(std::string_view message_text, const Sender& sender, Reply reply) {
  auto message = parse_command_message(message_text);
  if (!message) {
    reply(message.error());
    return;
  }
  auto admission = admit(run_key_, *message, sender, registry_, table_);
  if (!admission) {
    log::host()->debug("refused command {}: {}", message->command, admission.error().message);
    reply(admission.error());
    return;
  }
  log::host()->debug("admitted command {} from window {}", message->command, sender.window_label);

  // The task owns what it needs; the handler pointer stays valid because the
  // registry outlives the pool.
  auto shared_reply = std::make_shared<Reply>(std::move(reply));
  auto task = [this, handler = admission->handler, context = std::move(admission->context),
               args = std::move(message->args), shared_reply] {
    auto result = std::make_shared<Result<nlohmann::json>>(run_guarded(*handler, args, context));
    to_main_loop_([shared_reply, result] { (*shared_reply)(std::move(*result)); });
  };
  if (!pool_.post(std::move(task))) (*shared_reply)(make_error("the host is shutting down"));
}

}  // namespace korvinel::bridge
