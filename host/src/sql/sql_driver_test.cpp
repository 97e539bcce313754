// Runs the built korvinel-sql-driver as a child process and speaks its
// JSON-lines protocol, as the page's tests do.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sql/driver_process.h"
#include "sql/test_support.h"

namespace korvinel::sql {
namespace {

using nlohmann::json;
using testing::Driver;
using testing::RawDb;
using testing::TempDir;

json request(int id, const std::string& cmd, json args) { return {{"id", id}, {"cmd", cmd}, {"args", args}}; }

constexpr const char* kDb = "sqlite:korvinel_pos.db";

TEST(SqlDriver, AnswersPipelinedRequestsByIdAndExitsCleanly) {
  TempDir dir;
  const auto data_dir = dir.path() / "made" / "on-demand";
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", data_dir.string()});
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
    Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
    driver.send(request(1, "plugin:sql|select", {{"db", kDb}, {"query", "SELECT COUNT(*) AS n FROM users"}}));
    EXPECT_EQ(json::parse(driver.read_line())["result"], json::parse(R"([{"n":1}])"));
    EXPECT_EQ(driver.wait(), 0);
  }
  {
    RawDb db(dir.path() / "korvinel_pos.db");
    ASSERT_EQ(db.exec("UPDATE _korvinel_migrations SET checksum = zeroblob(48) WHERE version = 12"), "");
  }
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  EXPECT_EQ(driver.wait(), 101);
  EXPECT_EQ(
      driver.read_stderr(),
      "SQL bridge failed to open sqlite:korvinel_pos.db: migration 12 was previously applied but has been "
      "modified\n");
}

TEST(SqlDriver, RejectsUnknownArguments) {
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data", "/tmp"});
  EXPECT_EQ(driver.wait(), 2);
  EXPECT_NE(driver.read_stderr().find("usage: korvinel-sql-driver"), std::string::npos);
}

}  // namespace
}  // namespace korvinel::sql
