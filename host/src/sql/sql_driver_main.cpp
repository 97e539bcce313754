// korvinel-sql-driver: the SQL bridge outside the window, for the page's
// data tests, the end-to-end harness and the benchmark. It runs the same
// code as the host: the 24 schema migrations registered under
// "sqlite:korvinel_pos.db", the folder rules, binding, decoding and errors.
//
// Usage: korvinel-sql-driver [--data-dir <folder>] [--preload]
//   --data-dir  the folder that holds korvinel_pos.db (created if missing);
//               without it, the normal per-user roaming data folder.
//   --preload   open and migrate the database before reading requests, as
//               the host does at start (the page normally sends load itself).
//               A failure prints the error on stderr and exits 101.
//
// Protocol: one JSON object per line on stdin, one per line on stdout.
//   request:  {"id": <number>, "cmd": "<command>", "args": {...}}
//   response: {"id": <same>, "ok": true, "result": <value>}
//         or  {"id": <same>, "ok": false, "error": "<text>"}
// Commands and their results, exactly as the page's invoke sees them:
//   "plugin:sql|load"    {db}                 -> the address string
//   "plugin:sql|execute" {db, query, values}  -> [rowsAffected, lastInsertId]
//   "plugin:sql|select"  {db, query, values}  -> list of row objects
//                        {..., shape: "arrays"} -> {"rows": [[values]], "columns": [names]}
//                        {..., shape: "columns"} -> {"columns": [names], "count": n, "values": [...]}
//                        {..., shape: "columns", times: [names]} -> the same with "times": [positions],
//                              those columns' times in the page's form as milliseconds (column_encoder.h)
//                        {..., times: [names], steps: true} -> the same, "steps": true, the listed
//                              columns sent as lists giving each time as its step from the one above
//   "plugin:sql|close"   {db?}                -> true
// Any other cmd answers ok:false "Command <cmd> not found". A line that is
// not a JSON object answers with "id": null (or the id it carried).
// Requests may be pipelined: they run in parallel on the bridge's pool, and
// responses may come out of order (match them by id). When stdin closes,
// the driver waits for the requests in flight, closes every pool and exits 0.
#include <malloc.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/command_registry.h"
#include "core/app_dirs.h"
#include "core/json_nesting.h"
#include "sql/migrations.h"
#include "sql/sql_bridge.h"

namespace {

using nlohmann::json;

// One answer line. A large result stays in the string it was written into
// and goes out between the head and the closing brace, never copied into
// one line first (on fresh memory that copy costs as much as writing the
// rows did).
struct AnswerLine {
  std::string head;    // the whole line, or up to `"result":` when `result` is set
  std::string result;  // the result's JSON text, or empty
  bool has_result = false;
};

class Output {
 public:
  // Any thread; one whole line at a time.
  void write(AnswerLine line) {
    const bool large = line.head.size() + line.result.size() > kLargeAnswerBytes;
    {
      std::lock_guard lock(mutex_);
      std::fwrite(line.head.data(), 1, line.head.size(), stdout);
      if (line.has_result) {
        std::fwrite(line.result.data(), 1, line.result.size(), stdout);
        std::fputc('}', stdout);
      }
      std::fputc('\n', stdout);
      std::fflush(stdout);
    }
    if (large) {
      // The allocator keeps freed blocks of this size for reuse; after a
      // rare large answer, hand them back to the system.
      line = AnswerLine();
      malloc_trim(0);
    }
  }

  static constexpr std::size_t kLargeAnswerBytes = 1 << 20;

 private:
  std::mutex mutex_;
};

std::string dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// {"id":..,"ok":true,"result":..} around a result already in JSON text, in
// the key order the JSON library writes.
AnswerLine success_line(const json& id, std::string result_text) {
  return AnswerLine{"{\"id\":" + dump(id) + ",\"ok\":true,\"result\":", std::move(result_text), true};
}

// A fixed set of threads taking request lines from a queue, standing in for
// the host's command worker pool.
class RequestWorkers {
 public:
  RequestWorkers(std::size_t count, const korvinel::bridge::CommandRegistry& registry, Output& output)
      : registry_(registry), output_(output) {
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
  }

  void push(std::string line) {
    {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::move(line));
    }
    wake_.notify_one();
  }

  // Lets the queued requests finish, then joins.
  void finish() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

 private:
  void loop() {
    for (;;) {
      std::string line;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return done_ || !lines_.empty(); });
        if (lines_.empty()) return;
        line = std::move(lines_.front());
        lines_.pop_front();
      }
      output_.write(answer(line));
    }
  }

  AnswerLine answer(const std::string& line) {
    json id = nullptr;
    try {
      if (korvinel::json_nests_too_deeply(line)) {
        return failure(id, std::string("invalid request: ") + korvinel::kJsonNestingRefusal);
      }
      json request = json::parse(line);
      if (!request.is_object()) return failure(id, "invalid request: expected a JSON object");
      if (request.contains("id")) id = request["id"];
      if (!request.contains("cmd") || !request["cmd"].is_string()) {
        return failure(id, "invalid request: `cmd` must be a string");
      }
      const std::string cmd = request["cmd"].get<std::string>();
      json args = request.contains("args") ? std::move(request["args"]) : json::object();
      if (args.is_null()) args = json::object();
      const auto* handler = registry_.find(cmd);
      if (handler == nullptr) return failure(id, "Command " + cmd + " not found");
      const korvinel::bridge::CommandContext context{"main", std::nullopt};
      if (const auto* text_handler = registry_.find_text(cmd)) {
        // Rows leave as text, so they are written as text in the first place.
        auto text = (*text_handler)(args, context);
        if (!text) return failure(id, text.error().message);
        return success_line(id, std::move(text->text));
      }
      auto result = (*handler)(args, context);
      if (!result) return failure(id, result.error().message);
      return success_line(id, dump(result.value()));
    } catch (const std::exception& e) {
      return failure(id, std::string("invalid request: ") + e.what());
    }
  }

  static AnswerLine failure(const json& id, const std::string& error) {
    return AnswerLine{dump(json{{"id", id}, {"ok", false}, {"error", error}}), {}, false};
  }

  const korvinel::bridge::CommandRegistry& registry_;
  Output& output_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> lines_;
  bool done_ = false;
  std::vector<std::thread> threads_;
};

int usage() {
  std::fprintf(stderr, "usage: korvinel-sql-driver [--data-dir <folder>] [--preload]\n");
  return 2;
}

// Answers up to a few hundred KiB (the dashboard's bookings) are built anew
// for every read, each on whichever worker takes it. By default glibc gives
// blocks that size their own mapping, or trims its heaps soon after they are
// freed, so every such read faulted its memory in afresh: some 2 ms of
// system time per dashboard read (the host's window process showed no such
// churn). Blocks below 1 MiB, and up to 4 MiB free at the top of a heap,
// are kept for reuse instead; larger blocks have mappings of their own, and
// an answer above 1 MiB still hands its memory back (see Output::write).
void keep_freed_blocks_for_reuse() {
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
  keep_freed_blocks_for_reuse();
  std::filesystem::path data_dir = korvinel::roaming_app_data_dir();
  bool preload = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      data_dir = argv[++i];
    } else if (std::strcmp(argv[i], "--preload") == 0) {
      preload = true;
    } else {
      return usage();
    }
  }

  korvinel::sql::MigrationMap migrations;
  migrations[korvinel::sql::kDatabaseAddress] = korvinel::sql::schema_migrations();
  auto bridge = std::make_shared<korvinel::sql::SqlBridge>(data_dir, std::move(migrations));
  if (preload) {
    if (auto r = bridge->preload({korvinel::sql::kDatabaseAddress}); !r) {
      std::fprintf(stderr, "%s\n", r.error().message.c_str());
      return 101;
    }
  }
  korvinel::bridge::CommandRegistry registry;
  korvinel::sql::register_sql_commands(registry, bridge);

  Output output;
  RequestWorkers workers(8, registry, output);
  // Reading stdin must never wait for stdout: by default std::cin flushes
  // std::cout (and with it stdout) first, which blocks behind a worker whose
  // large answer waits for the reader to take it.
  std::cin.tie(nullptr);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    workers.push(std::move(line));
  }
  workers.finish();
  bridge->close_all();
  return 0;
}
