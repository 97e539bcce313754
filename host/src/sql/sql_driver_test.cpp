// Runs the built korvinel-sql-driver as a child process and speaks its
// JSON-lines protocol, as the page's tests do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sql/test_support.h"

namespace korvinel::sql {
namespace {

using nlohmann::json;
using testing::RawDb;
using testing::TempDir;

class Driver {
 public:
  explicit Driver(std::vector<std::string> args) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
      std::vector<char*> argv;
      std::string program = KORVINEL_SQL_DRIVER_PATH;
      argv.push_back(program.data());
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    stderr_ = err[0];
  }
  ~Driver() {
    close_stdin();
    if (pid_ > 0) wait();
    ::close(stdout_);
    ::close(stderr_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  void send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(stdin_, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  void send(const json& request) { send(request.dump() + "\n"); }

  // Blocks until a whole line arrives; "" at end of output.
  std::string read_line() {
    for (;;) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      char chunk[4096];
      const ssize_t n = ::read(stdout_, chunk, sizeof chunk);
      if (n <= 0) return std::exchange(buffer_, std::string());
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  void close_stdin() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }

  // Closes stdin and returns the exit code.
  int wait() {
    close_stdin();
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string read_stderr() {
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(stderr_, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    return text;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1, stdout_ = -1, stderr_ = -1;
  std::string buffer_;
};

json request(int id, const std::string& cmd, json args) { return {{"id", id}, {"cmd", cmd}, {"args", args}}; }

constexpr const char* kDb = "sqlite:korvinel_pos.db";

TEST(SqlDriver, AnswersPipelinedRequestsByIdAndExitsCleanly) {
  TempDir dir;
  const auto data_dir = dir.path() / "made" / "on-demand";
  Driver driver({"--data-dir", data_dir.string()});
  driver.send(request(1, "plugin:sql|load", {{"db", kDb}}));
  EXPECT_EQ(json::parse(driver.read_line()), json({{"id", 1}, {"ok", true}, {"result", kDb}}));

  // Many requests written at once, without waiting for answers.
  std::string batch;
  constexpr int kInserts = 40;
  for (int i = 0; i < kInserts; ++i) {
    batch +=
        request(
            100 + i, "plugin:sql|execute",
            {{"db", kDb},
             {"query", "INSERT INTO expenses (category, description, amount, date) VALUES ($1, $2, $3, $4)"},
             {"values", {"rent", "line " + std::to_string(i), 150, "2024-01-01"}}})
            .dump() +
        "\n";
  }
  batch += request(2, "plugin:sql|select",
                   {{"db", kDb}, {"query", "SELECT username, onboarding_completed FROM users"}})
               .dump() +
           "\n";
  batch += request(3, "plugin:sql|shutdown", json::object()).dump() + "\n";
  batch +=
      request(4, "plugin:sql|select", {{"db", "sqlite:elsewhere.db"}, {"query", "SELECT 1"}}).dump() + "\n";
  batch += "not json\n\n";
  batch +=
      R"({"id": 5, "cmd": "plugin:sql|select", "args": {"db": "sqlite:korvinel_pos.db", "query": "SELECT $x"}})"
      "\n";
  driver.send(batch);

  std::map<int, json> answers;
  json unparsable;
  for (int i = 0; i < kInserts + 5; ++i) {
    const json answer = json::parse(driver.read_line());
    if (answer["id"].is_null()) {
      unparsable = answer;
    } else {
      answers[answer["id"].get<int>()] = answer;
    }
  }
  for (int i = 0; i < kInserts; ++i) {
    const json& answer = answers[100 + i];
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["result"][0], 1);
    EXPECT_TRUE(answer["result"][1].is_number_integer());
  }
  EXPECT_EQ(answers[2]["result"], json::parse(R"([{"username":"admin","onboarding_completed":0}])"));
  EXPECT_EQ(answers[3], json({{"id", 3}, {"ok", false}, {"error", "Command plugin:sql|shutdown not found"}}));
  EXPECT_EQ(answers[4]["error"], "database sqlite:elsewhere.db not loaded");
  EXPECT_EQ(answers[5]["error"], "parameters with non-integer names are not currently supported: $x");
  EXPECT_EQ(unparsable["ok"], false);
  EXPECT_EQ(unparsable["error"].get<std::string>().rfind("invalid request: ", 0), 0u);

  driver.send(request(6, "plugin:sql|select",
                      {{"db", kDb}, {"query", "SELECT COUNT(*) AS c, MIN(amount) AS a FROM expenses"}}));
  EXPECT_EQ(json::parse(driver.read_line())["result"], json::parse(R"([{"c":40,"a":"150.0"}])"));
  driver.send(request(7, "plugin:sql|close", json::object()));
  EXPECT_EQ(json::parse(driver.read_line()), json({{"id", 7}, {"ok", true}, {"result", true}}));
  EXPECT_EQ(driver.wait(), 0);
  EXPECT_EQ(driver.read_stderr(), "");
}

TEST(SqlDriver, PreloadOpensBeforeRequestsAndFailsWith101) {
  TempDir dir;
  {
    Driver driver({"--data-dir", dir.path().string(), "--preload"});
    driver.send(request(1, "plugin:sql|select", {{"db", kDb}, {"query", "SELECT COUNT(*) AS n FROM users"}}));
    EXPECT_EQ(json::parse(driver.read_line())["result"], json::parse(R"([{"n":1}])"));
    EXPECT_EQ(driver.wait(), 0);
  }
  {
    RawDb db(dir.path() / "korvinel_pos.db");
    ASSERT_EQ(db.exec("UPDATE _korvinel_migrations SET checksum = zeroblob(48) WHERE version = 12"), "");
  }
  Driver driver({"--data-dir", dir.path().string(), "--preload"});
  EXPECT_EQ(driver.wait(), 101);
  EXPECT_EQ(
      driver.read_stderr(),
      "SQL bridge failed to open sqlite:korvinel_pos.db: migration 12 was previously applied but has been "
      "modified\n");
}

TEST(SqlDriver, RejectsUnknownArguments) {
  Driver driver({"--data", "/tmp"});
  EXPECT_EQ(driver.wait(), 2);
  EXPECT_NE(driver.read_stderr().find("usage: korvinel-sql-driver"), std::string::npos);
}

}  // namespace
}  // namespace korvinel::sql
