/*
 * Exercises the dispatcher with a real two-thread pool and a queue in place of the main loop, so
 * the test thread decides when replies run. The fixture registers three commands that echo, fail
 * and throw, and grants them to one window and origin. Each admitted dispatch queues one reply
 * that loop.run(1) delivers; refusals answer during dispatch and need no run. Comparing thread ids
 * shows where handlers and replies ran.
 */
#include "bridge/dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace korvinel::bridge {
namespace {

constexpr const char* kKey = "0123456789abcdefghij";
constexpr const char* kOrigin = "korvinel://localhost";

// Stands in for the GTK loop: posted work queues up and runs on this thread.
class FakeLoop {
 public:
  // Called from pool threads while the test thread may be waiting in run, hence the lock and the
  // wake-up.
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    wake_.notify_all();
  }
  // Runs posted work until `count` items ran.
  void run(int count) {
    for (int i = 0; i < count; ++i) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        // The predicate covers work posted before the wait began. After five seconds without work
        // the assertion fails and leaves run only, so the tests still check that a reply arrived.
        ASSERT_TRUE(wake_.wait_for(lock, std::chrono::seconds(5), [&] { return !queue_.empty(); }));
        work = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs with the mutex released, so the work may itself post without deadlocking.
      work();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
};

class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest()
      : pool(2), dispatcher(kKey, registry, table, pool, [this](auto work) { loop.post(work); }) {
    registry.add("plugin:test|echo", [this](const nlohmann::json& args, const CommandContext&) {
      handler_thread = std::this_thread::get_id();
      return Result<nlohmann::json>(args);
    });
    registry.add("plugin:test|fail",
                 [](const nlohmann::json&, const CommandContext&) -> Result<nlohmann::json> {
                   return make_error("no such table: bookings");
                 });
    registry.add("plugin:test|throw",
                 [](const nlohmann::json&, const CommandContext&) -> Result<nlohmann::json> {
                   throw std::runtime_error("exploded");
                 });
    for (const char* key : {"plugin:test|echo", "plugin:test|fail", "plugin:test|throw"}) {
      table.grant(key, {{"main"}, {kOrigin}, std::nullopt});
    }
  }

  // args is pasted in as raw JSON text, without quoting. message("plugin:test|fail") gives
  // {"key":"0123456789abcdefghij","cmd":"plugin:test|fail","args":{}}.
  std::string message(const std::string& command, const std::string& args = "{}") {
    return std::string(R"({"key":")") + kKey + R"(","cmd":")" + command + R"(","args":)" + args + "}";
  }

  // Declaration order matters: the dispatcher is built from the members above it, and destruction
  // runs backwards, so the pool goes before the loop and the registry that its tasks refer to.
  CommandRegistry registry;
  PermissionTable table;
  FakeLoop loop;
  WorkerPool pool;
  Dispatcher dispatcher;
  std::thread::id handler_thread;
};

TEST_F(DispatcherTest, RunsOnThePoolAndRepliesOnTheLoop) {
  std::optional<Result<nlohmann::json>> got;
  std::thread::id reply_thread;
  dispatcher.dispatch(message("plugin:test|echo", R"({"n":5})"), {"main", kOrigin},
                      [&](Result<nlohmann::json> r) {
                        reply_thread = std::this_thread::get_id();
                        got.emplace(std::move(r));
                      });
  EXPECT_FALSE(got.has_value());  // nothing answered before the loop runs
  loop.run(1);
  ASSERT_TRUE(got.has_value());
  ASSERT_TRUE(got->ok());
  EXPECT_EQ((*got)->at("n"), 5);
  EXPECT_EQ(reply_thread, std::this_thread::get_id());
  // handler_thread needs no lock of its own: the worker writes it before posting the reply, and
  // the loop's mutex orders that write before this read.
  EXPECT_NE(handler_thread, std::this_thread::get_id());
}

TEST_F(DispatcherTest, AnswersEveryFailureWithErrorText) {
  const std::pair<std::string, std::string> cases[] = {
      {message("plugin:test|fail"), "no such table: bookings"},
      {message("plugin:test|throw"), "exploded"},
  };
  for (const auto& [text, error] : cases) {
    std::optional<Result<nlohmann::json>> got;
    dispatcher.dispatch(text, {"main", kOrigin},
                        [&](Result<nlohmann::json> r) { got.emplace(std::move(r)); });
    loop.run(1);
    ASSERT_TRUE(got.has_value());
    ASSERT_FALSE(got->ok());
    EXPECT_EQ(got->error().message, error);
  }
}

// There is no loop.run here: a refusal must have answered by the time dispatch returns. The cases
// fail in turn at parsing, at the key and at the command lookup.
TEST_F(DispatcherTest, RefusalsAnswerAtOnceWithoutRunningAnything) {
  const std::pair<std::string, std::string> cases[] = {
      {"{", "Invalid command message: not a JSON object"},
      {R"({"key":"wrong","cmd":"plugin:test|echo"})", kRefusedKeyText},
      {message("plugin:test|missing"), "Command plugin:test|missing not found"},
  };
  for (const auto& [text, error] : cases) {
    std::optional<Result<nlohmann::json>> got;
    dispatcher.dispatch(text, {"main", kOrigin},
                        [&](Result<nlohmann::json> r) { got.emplace(std::move(r)); });
    ASSERT_TRUE(got.has_value()) << text;
    ASSERT_FALSE(got->ok());
    EXPECT_EQ(got->error().message, error);
  }
  std::optional<Result<nlohmann::json>> other;
  // Key and command are both valid; only the window differs from the granted "main", so the
  // refusal comes from the permission rule.
  dispatcher.dispatch(message("plugin:test|echo"), {"second", kOrigin},
                      [&](Result<nlohmann::json> r) { other.emplace(std::move(r)); });
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->error().message, "Command plugin:test|echo not allowed by ACL");
  // A default thread id means that no handler has written the field.
  EXPECT_EQ(handler_thread, std::thread::id());
}

// A command with a text form answers through the text reply when the caller
// gives one (on the pool, replying on the loop, failures as error text), and
// through its value form otherwise.
TEST_F(DispatcherTest, TextFormAnswersThroughTheTextReply) {
  std::thread::id text_thread;
  registry.add_text("plugin:test|echo", [&](const nlohmann::json& args, const CommandContext&) {
    text_thread = std::this_thread::get_id();
    // The brackets tell the two forms apart: {"n":5} comes back as [{"n":5}] from here, but
    // unchanged from the value form.
    return Result<JsonText>(JsonText{"[" + args.dump() + "]"});
  });
  registry.add_text("plugin:test|throw",
                    [](const nlohmann::json&, const CommandContext&) -> Result<JsonText> {
                      throw std::runtime_error("exploded as text");
                    });

  std::optional<Result<nlohmann::json>> value;
  std::optional<Result<JsonText>> text;
  const auto on_value = [&](Result<nlohmann::json> r) { value.emplace(std::move(r)); };
  const auto on_text = [&](Result<JsonText> r) { text.emplace(std::move(r)); };

  dispatcher.dispatch(message("plugin:test|echo", R"({"n":5})"), {"main", kOrigin}, on_value, on_text);
  EXPECT_FALSE(text.has_value());
  loop.run(1);
  ASSERT_TRUE(text.has_value() && text->ok());
  EXPECT_EQ((*text)->text, R"([{"n":5}])");
  EXPECT_FALSE(value.has_value());
  EXPECT_NE(text_thread, std::this_thread::get_id());
  // Without this, the check above would also pass if the text handler had never run, since a
  // default id differs from that of a running thread.
  EXPECT_NE(text_thread, std::thread::id());

  text.reset();
  dispatcher.dispatch(message("plugin:test|throw"), {"main", kOrigin}, on_value, on_text);
  loop.run(1);
  ASSERT_TRUE(text.has_value() && !text->ok());
  EXPECT_EQ(text->error().message, "exploded as text");

  // No text reply, or no text form: the value form answers.
  text.reset();
  dispatcher.dispatch(message("plugin:test|echo", R"({"n":6})"), {"main", kOrigin}, on_value);
  loop.run(1);
  ASSERT_TRUE(value.has_value() && value->ok());
  EXPECT_EQ((*value)->at("n"), 6);
  value.reset();
  // This command has no text form, so on_value answers even though on_text was given.
  dispatcher.dispatch(message("plugin:test|fail"), {"main", kOrigin}, on_value, on_text);
  loop.run(1);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->error().message, "no such table: bookings");
  EXPECT_FALSE(text.has_value());

  // Refusals never reach a text form.
  value.reset();
  dispatcher.dispatch(message("plugin:test|echo"), {"second", kOrigin}, on_value, on_text);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->error().message, "Command plugin:test|echo not allowed by ACL");
  EXPECT_FALSE(text.has_value());
}

}  // namespace
}  // namespace korvinel::bridge
