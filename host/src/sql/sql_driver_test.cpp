// Runs the built korvinel-sql-driver as a child process and speaks its
// JSON-lines protocol, as the page's tests do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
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

// Checks the driver from outside: JSON requests go in, and the answers, exit code, stderr and in
// several tests the database file itself are compared with what is expected. Where different
// requests are in flight together, answers are matched by id, since eight workers may finish them
// in any order; elsewhere a request is answered before the next is sent, or the answers are all
// checked alike. The driver leaves its read loop when stdin closes, so waiting for its exit also
// lets queued requests finish and the pools close. Tests that open the file directly do so after
// the driver has ended.
json request(int id, const std::string& cmd, json args) { return {{"id", id}, {"cmd", cmd}, {"args", args}}; }

// Must equal the address the driver registers its migrations under. A query naming another one is
// refused as not loaded, as request 4 below shows.
constexpr const char* kDb = "sqlite:korvinel_pos.db";

TEST(SqlDriver, AnswersPipelinedRequestsByIdAndExitsCleanly) {
  TempDir dir;
  // Neither "made" nor "on-demand" exists yet, so the driver has to create both levels of the
  // folder.
  const auto data_dir = dir.path() / "made" / "on-demand";
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", data_dir.string()});
  // There is no --preload here, so this load opens and migrates the database. Its answer is
  // awaited before the batch goes out: requests run in parallel, and a query that overtook the
  // load would find no database loaded.
  driver.send(request(1, "plugin:sql|load", {{"db", kDb}}));
  EXPECT_EQ(json::parse(driver.read_line()), json({{"id", 1}, {"ok", true}, {"result", kDb}}));

  // Many requests written at once, without waiting for answers.
  std::string batch;
  // Far more than the driver's eight workers, so requests have to queue. Their ids run from 100 to
  // 139, clear of the single-digit ids of the other requests.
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
  // Reads users and not expenses, so the answer is the same however many of the inserts have run
  // by then.
  batch += request(2, "plugin:sql|select",
                   {{"db", kDb}, {"query", "SELECT username, onboarding_completed FROM users"}})
               .dump() +
           "\n";
  batch += request(3, "plugin:sql|shutdown", json::object()).dump() + "\n";
  batch +=
      request(4, "plugin:sql|select", {{"db", "sqlite:elsewhere.db"}, {"query", "SELECT 1"}}).dump() + "\n";
  // Two lines with different outcomes: "not json" is answered with a null id, while the empty line
  // is skipped by the driver's read loop and gets no answer, so it is not counted below.
  batch += "not json\n\n";
  batch +=
      R"({"id": 5, "cmd": "plugin:sql|select", "args": {"db": "sqlite:korvinel_pos.db", "query": "SELECT $x"}})"
      "\n";
  driver.send(batch);

  std::map<int, json> answers;
  json unparsable;
  // Forty inserts, requests 2 to 5 and the unparsable line make 45 answers. One read fewer would
  // leave an answer behind to be taken for that of request 6; one more would wait for a line that
  // does not come.
  for (int i = 0; i < kInserts + 5; ++i) {
    const json answer = json::parse(driver.read_line());
    // A null id cannot be converted to int, so this answer is kept apart instead of going into the
    // map.
    if (answer["id"].is_null()) {
      unparsable = answer;
    } else {
      answers[answer["id"].get<int>()] = answer;
    }
  }
  for (int i = 0; i < kInserts; ++i) {
    const json& answer = answers[100 + i];
    // Stops the test on a refused insert, because that answer has no "result" and indexing a const
    // json needs the key to be present.
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["result"][0], 1);
    // The second element is the last insert id. It depends on the order in which the workers ran
    // the inserts, so its type is checked and not its value.
    EXPECT_TRUE(answer["result"][1].is_number_integer());
  }
  // Nothing in this test writes to users, so this row can come only from the migrations the load
  // ran.
  EXPECT_EQ(answers[2]["result"], json::parse(R"([{"username":"admin","onboarding_completed":0}])"));
  EXPECT_EQ(answers[3], json({{"id", 3}, {"ok", false}, {"error", "Command plugin:sql|shutdown not found"}}));
  EXPECT_EQ(answers[4]["error"], "database sqlite:elsewhere.db not loaded");
  EXPECT_EQ(answers[5]["error"], "parameters with non-integer names are not currently supported: $x");
  EXPECT_EQ(unparsable["ok"], false);
  // rfind with position 0 tests for a prefix. What follows it is the JSON parser's own wording,
  // which is left open.
  EXPECT_EQ(unparsable["error"].get<std::string>().rfind("invalid request: ", 0), 0u);

  driver.send(request(6, "plugin:sql|select",
                      {{"db", kDb}, {"query", "SELECT COUNT(*) AS c, MIN(amount) AS a FROM expenses"}}));
  // All forty inserts were answered before this query was sent, so the count is exact. The amount
  // went in as the number 150 and comes back as the text "150.0", which pins the way through
  // binding, column and decoding too.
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
    // No load is sent first, so this select can succeed only because --preload has already opened
    // the database.
    driver.send(request(1, "plugin:sql|select", {{"db", kDb}, {"query", "SELECT COUNT(*) AS n FROM users"}}));
    EXPECT_EQ(json::parse(driver.read_line())["result"], json::parse(R"([{"n":1}])"));
    EXPECT_EQ(driver.wait(), 0);
  }
  {
    RawDb db(dir.path() / "korvinel_pos.db");
    // Replaces the checksum stored for migration 12 with 48 zero bytes, so it no longer agrees
    // with the migration the driver carries. The driver of the block above has exited by now, so
    // nothing else holds the file.
    ASSERT_EQ(db.exec("UPDATE _korvinel_migrations SET checksum = zeroblob(48) WHERE version = 12"), "");
  }
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  // No request is sent: a failed preload returns from main before stdin is read, so the driver
  // ends by itself.
  EXPECT_EQ(driver.wait(), 101);
  EXPECT_EQ(
      driver.read_stderr(),
      "SQL bridge failed to open sqlite:korvinel_pos.db: migration 12 was previously applied but has been "
      "modified\n");
}

// Reads in binary mode so that two results can be compared byte for byte. A file that cannot be
// opened gives an empty string, just as an empty file does.
std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A migrated database, closed cleanly (no WAL left), in `dir`.
void make_database(const std::filesystem::path& dir) {
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.string(), "--preload"});
  // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
  // carries on.
  ASSERT_EQ(driver.wait(), 0);
}

TEST(SqlDriver, PreloadRefusesADamagedDatabaseAndLeavesItUntouched) {
  TempDir dir;
  make_database(dir.path());
  const auto file = dir.path() / "korvinel_pos.db";
  int page_size = 0;
  int index_root = 0;
  {
    RawDb db(file);
    // The 3000 rows make the index far larger than one page, so its root is an interior page.
    // Leaving WAL mode at the end puts all content into the main file, so the bytes overwritten
    // below are the ones the driver will read.
    ASSERT_EQ(
        db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); CREATE INDEX notes_body ON "
                "notes (body); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                "3000) INSERT INTO notes (body) SELECT printf('note %06d', i) FROM n; "
                "PRAGMA journal_mode = DELETE"),
        "");
    page_size = std::stoi(db.scalar("PRAGMA page_size"));
    index_root = std::stoi(db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'notes_body'"));
  }
  {
    // Scribble over the index's root page, past its header.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // SQLite numbers pages from 1, hence the minus one. With 4096-byte pages and root page 30 the
    // write starts at 29 * 4096 + 12 = 118796. The 12 bytes skipped are the header of an interior
    // page, so the page still passes for an index page while its cell pointers are garbage.
    out.seekp(static_cast<std::streamoff>(index_root - 1) * page_size + 12);
    const std::string garbage(200, '\xEE');
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  // Taken after the damage and before the driver starts, so the comparison at the end shows what
  // the driver did and nothing else.
  const std::string before = file_bytes(file);

  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  EXPECT_EQ(driver.wait(), 101);
  const std::string error = driver.read_stderr();
  // Compares up to the opening bracket; the detail inside it depends on what the integrity check
  // reports.
  EXPECT_EQ(error.rfind("SQL bridge failed to open sqlite:korvinel_pos.db: the database file " +
                            file.string() + " is damaged (",
                        0),
            0u)
      << error;
  EXPECT_NE(error.find("it was left untouched"), std::string::npos) << error;
  EXPECT_EQ(file_bytes(file), before);
}

TEST(SqlDriver, PreloadRefusesADatabaseOrItsFolderThatCannotBeWritten) {
  TempDir dir;
  const auto data = dir.path() / "data";
  make_database(data);
  const auto file = data / "korvinel_pos.db";
  const std::filesystem::path wal = file.string() + "-wal";
  const std::filesystem::path shm = file.string() + "-shm";
  // Root may write anything, so a root test runs the driver as nobody: a
  // copy of it inside the test's own folder, which nobody may enter
  // wherever the project lies (a clone in a private folder included).
  std::string program = KORVINEL_SQL_DRIVER_PATH;
  std::optional<uid_t> run_as;
  if (geteuid() == 0) {
    // 65534 is the customary user id of nobody on Linux.
    run_as = 65534;
    program = (dir.path() / "korvinel-sql-driver").string();
    std::filesystem::copy_file(KORVINEL_SQL_DRIVER_PATH, program);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    // Gives other users the right to pass through the temporary folder; without it nobody could
    // reach neither the program copy nor the data below.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    // Makes nobody the owner of folder and file, so the owner bits of each case's modes decide. A
    // folder still owned by root would be unwritable at 0755 as well, and every case would fail
    // for that reason.
    ASSERT_EQ(chown(data.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  }
  struct Case {
    const char* name;
    mode_t folder_mode;
    mode_t file_mode;
    const std::filesystem::path* beside;  // a -wal or -shm file made read-only, or none
    std::string expected;
  };
  // Each case takes write permission from one thing and leaves the others writable, so the message
  // has to name the right culprit.
  const std::vector<Case> cases = {
      {"read-only file", 0755, 0444, nullptr,
       "the database file " + file.string() + " cannot be written (Permission denied)"},
      {"read-only folder", 0555, 0644, nullptr,
       "the database file " + file.string() + " cannot be written: its folder " + data.string() +
           " is not writable (Permission denied)"},
      {"read-only write-ahead log", 0755, 0644, &wal,
       "the database file " + file.string() + " cannot be written: " + wal.string() +
           " beside it is not writable (Permission denied)"},
      {"read-only shared-memory file", 0755, 0644, &shm,
       "the database file " + file.string() + " cannot be written: " + shm.string() +
           " beside it is not writable (Permission denied)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both modes are set anew for every case, so none inherits a restriction from the one before.
    ASSERT_EQ(chmod(file.c_str(), c.file_mode), 0);
    ASSERT_EQ(chmod(data.c_str(), c.folder_mode), 0);
    if (c.beside != nullptr) {
      { std::ofstream created(*c.beside); }
      if (run_as) {
        ASSERT_EQ(chown(c.beside->c_str(), *run_as, *run_as), 0);
      }
      // Made read-only after it is created; both cases that use such a file have a writable
      // folder, so creating it works.
      ASSERT_EQ(chmod(c.beside->c_str(), 0444), 0);
    }
    Driver driver(program, {"--data-dir", data.string(), "--preload"}, run_as);
    EXPECT_EQ(driver.wait(), 101);
    EXPECT_EQ(driver.read_stderr(), "SQL bridge failed to open sqlite:korvinel_pos.db: " + c.expected + "\n");
    // Without this the read-only log would still be there in the shared-memory case and could be
    // reported in its place.
    if (c.beside != nullptr) std::filesystem::remove(*c.beside);
  }
  ASSERT_EQ(chmod(data.c_str(), 0755), 0);
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  // The same program, user and folder now open normally, so the refusals came from the permissions
  // and left the database usable.
  Driver driver(program, {"--data-dir", data.string(), "--preload"}, run_as);
  EXPECT_EQ(driver.wait(), 0);
}

// What page script could send to reach native code, to corrupt the file or
// to weaken the connection for every later write: each is refused with a
// clear text, the driver lives on, and the host's own settings hold.
TEST(SqlDriver, PageQueriesCannotReachNativeCodeNorChangeTheConnection) {
  TempDir dir;
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  int id = 0;
  // Sends one request and reads its answer before returning, so the id need not be checked. An
  // empty line means the driver is gone; parsing it would throw, so an empty object is returned
  // and the failure names the query responsible.
  const auto ask = [&](const std::string& cmd, const std::string& query) {
    driver.send(request(++id, cmd, {{"db", kDb}, {"query", query}}));
    const std::string line = driver.read_line();
    EXPECT_FALSE(line.empty()) << "the driver died on: " << query;
    return line.empty() ? json::object() : json::parse(line);
  };
  const auto select = [&](const std::string& query) { return ask("plugin:sql|select", query); };
  const auto execute = [&](const std::string& query) { return ask("plugin:sql|execute", query); };

  struct Refused {
    const char* name;
    const char* query;
  };
  // All of these go through execute, the plain SELECT included. The entries with two statements
  // check that a harmless one beside the forbidden one does not let it through.
  const std::vector<Refused> refused = {
      {"a tokenizer's address", "SELECT hex(fts3_tokenizer('simple')) AS p"},
      {"a tokenizer at an address, then used",
       "SELECT fts3_tokenizer('evil', x'4141414141414141'); CREATE VIRTUAL TABLE f USING fts3(a, "
       "tokenize=evil)"},
      {"durability off", "PRAGMA synchronous = OFF"},
      {"durability off, as a call", "PRAGMA main.synchronous(0)"},
      {"a heap limit", "PRAGMA hard_heap_limit = 200000"},
      {"read-only from now on", "PRAGMA query_only = 1"},
      {"an exclusive lock kept", "PRAGMA locking_mode = EXCLUSIVE"},
      {"a size limit", "PRAGMA max_page_count = 10"},
      {"foreign keys off", "PRAGMA foreign_keys = OFF"},
      {"a writable schema", "PRAGMA writable_schema = ON"},
      {"a setting after a read", "SELECT 1 AS one; PRAGMA journal_mode = DELETE"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const json answer = execute(c.query);
    EXPECT_EQ(answer["ok"], false);
    // Falls back to empty text if the query was accepted after all, so the checks below fail with
    // a message instead of throwing.
    const std::string error = answer.value("error", "");
    EXPECT_EQ(error.rfind("error returned from database: (code: ", 0), 0u) << error;
    EXPECT_NE(error.find(") not authorized: a query may not "), std::string::npos) << error;
  }
  // With no tokenizer registered the table naming one cannot be made.
  EXPECT_EQ(execute("CREATE VIRTUAL TABLE f USING fts3(a, tokenize=evil)")["error"],
            "error returned from database: (code: 1) unknown tokenizer: evil");
  // A full-text table works, but its own tables are not the page's to write.
  EXPECT_EQ(
      execute("CREATE VIRTUAL TABLE notes USING fts3(body); INSERT INTO notes (body) VALUES ('x')")["ok"],
      true);
  // notes_segdir is where FTS3 keeps the roots of its index, which a MATCH query decodes. The
  // search that follows shows the index is still intact.
  const std::string shadow = execute("UPDATE notes_segdir SET root = x'ff'").value("error", "");
  EXPECT_NE(shadow.find("may not be modified"), std::string::npos) << shadow;
  EXPECT_EQ(select("SELECT body FROM notes WHERE notes MATCH 'x'")["result"],
            json::parse(R"([{"body":"x"}])"));

  // Every pooled connection still checks foreign keys and still writes.
  ASSERT_EQ(execute("CREATE TABLE parent (id TEXT PRIMARY KEY); CREATE TABLE child (parent_id TEXT "
                    "REFERENCES parent (id))")["ok"],
            true);
  // Sent together so that they spread over the pool's connections. Ids from 100 stay clear of the
  // counter in ask, which has reached 16 by now.
  for (int i = 0; i < 8; ++i) {
    driver.send(request(100 + i, "plugin:sql|execute",
                        {{"db", kDb}, {"query", "INSERT INTO child (parent_id) VALUES ('nobody')"}}));
  }
  // The eight answers should be identical, so the order they arrive in does not matter. 787 is
  // SQLite's extended code for a foreign key failure: 19 for a constraint plus 3 * 256.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(json::parse(driver.read_line())["error"],
              "error returned from database: (code: 787) FOREIGN KEY constraint failed");
  }
  EXPECT_EQ(
      execute(
          "INSERT INTO expenses (category, description, amount, date) VALUES ('a', 'b', '1', 'c')")["result"]
                                                                                                   [0],
      1);
  EXPECT_EQ(driver.wait(), 0);
  EXPECT_EQ(driver.read_stderr(), "");
}

// The page reads one pragma, a table's columns (the schema additions it
// checks), and SQLite's full-text tables read the page size; every other
// pragma, reading or not, is the host's.
TEST(SqlDriver, PageQueriesMayReadOnlyTableInfoAndPageSize) {
  TempDir dir;
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  int id = 0;
  const auto select = [&](const std::string& query) {
    driver.send(request(++id, "plugin:sql|select", {{"db", kDb}, {"query", query}}));
    return json::parse(driver.read_line());
  };
  // Three spellings of one read: plain, with the schema named, and as a table-valued function.
  // Each has to give the same six columns, with category second.
  for (const char* query : {"PRAGMA table_info(expenses)", "PRAGMA main.table_info('expenses')",
                            "SELECT name FROM pragma_table_info('expenses')"}) {
    SCOPED_TRACE(query);
    const json answer = select(query);
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    ASSERT_EQ(answer["result"].size(), 6u);
    EXPECT_EQ(answer["result"][1]["name"], "category");
  }
  EXPECT_EQ(select("PRAGMA page_size")["result"], json::parse(R"([{"page_size":4096}])"));
  for (const char* query : {
           "PRAGMA wal_checkpoint(TRUNCATE)",
           "PRAGMA wal_checkpoint",
           "SELECT * FROM pragma_quick_check",
           "PRAGMA journal_mode",
           "SELECT journal_mode FROM pragma_journal_mode",
           "PRAGMA foreign_keys",
           "PRAGMA synchronous",
           "PRAGMA integrity_check",
           "PRAGMA quick_check",
           "PRAGMA foreign_key_check",
           "PRAGMA optimize",
           "PRAGMA index_list(expenses)",
           "SELECT * FROM pragma_index_list('expenses')",
           "PRAGMA table_list",
           "PRAGMA database_list",
           "PRAGMA user_version",
           "PRAGMA user_version = 7",
           "PRAGMA page_size = 8192",
           "PRAGMA shrink_memory",
           "SELECT 1 AS one; PRAGMA wal_checkpoint(PASSIVE)",
       }) {
    SCOPED_TRACE(query);
    const json answer = select(query);
    EXPECT_EQ(answer["ok"], false);
    const std::string error = answer.value("error", "");
    EXPECT_EQ(error.rfind("error returned from database: (code: ", 0), 0u) << error;
    EXPECT_NE(
        error.find(
            ") not authorized: a query may not run this pragma (only table_info and page_size may be read)"),
        std::string::npos)
        << error;
  }
  EXPECT_EQ(driver.wait(), 0);
  RawDb db(dir.path() / "korvinel_pos.db");
  // The version is still 0, so the refused "user_version = 7" wrote nothing to the file.
  EXPECT_EQ(db.scalar("PRAGMA user_version"), "0");
}

// A temporary object lives on the one pooled connection that made it: a
// temporary table or view named like one of the database's own would hide
// it from every later query there, and a temporary trigger would change
// what its writes do. None can be made, and the writes that follow on the
// same connection (one request at a time, so the same connection each
// time) reach the database's own table.
TEST(SqlDriver, PageQueriesCannotCreateTemporaryObjects) {
  TempDir dir;
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  int id = 0;
  const auto ask = [&](const std::string& cmd, const std::string& query) {
    driver.send(request(++id, cmd, {{"db", kDb}, {"query", query}}));
    return json::parse(driver.read_line());
  };
  // Names the table without a schema on purpose: SQLite looks in temp before main, so a temporary
  // expenses table would catch this insert.
  constexpr const char* kInsert =
      "INSERT INTO expenses (category, description, amount, date) VALUES ('rent', 'June', '100', "
      "'2026-06-01')";
  struct Refused {
    const char* name;
    const char* query;
  };
  const std::vector<Refused> refused = {
      {"a table in place of a real one", "CREATE TEMP TABLE expenses (category, description, amount, date)"},
      {"a table in the temp schema", "CREATE TABLE temp.expenses (category, description, amount, date)"},
      {"a table made from a query", "CREATE TEMPORARY TABLE expenses AS SELECT * FROM main.expenses"},
      {"a view in place of a table", "CREATE TEMP VIEW expenses AS SELECT 1 AS category"},
      {"a view in the temp schema", "CREATE VIEW temp.spend AS SELECT amount FROM expenses"},
      {"a trigger that drops writes",
       "CREATE TEMP TRIGGER quiet BEFORE INSERT ON expenses BEGIN SELECT RAISE(IGNORE); END"},
      {"a trigger in the temp schema on a table of the file",
       "CREATE TRIGGER temp.quiet BEFORE INSERT ON expenses BEGIN SELECT RAISE(IGNORE); END"},
      {"a virtual table in the temp schema", "CREATE VIRTUAL TABLE temp.expenses USING fts3(category)"},
      {"one inside a transaction, undone whole",
       "BEGIN; INSERT INTO expenses (category, description, amount, date) VALUES ('x', 'x', '1', 'x'); "
       "CREATE TEMP TABLE expenses (category, description, amount, date); COMMIT;"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const json answer = ask("plugin:sql|execute", c.query);
    EXPECT_EQ(answer["ok"], false);
    const std::string error = answer.value("error", "");
    EXPECT_EQ(error.rfind("error returned from database: (code: ", 0), 0u) << error;
    EXPECT_NE(
        error.find(") not authorized: a query may not create a temporary table, view, trigger or index"),
        std::string::npos)
        << error;
    // Repeated after each refusal. An "ok" alone is not proof, since a trigger with RAISE(IGNORE)
    // would drop the row without an error; the count taken from the file at the end settles it.
    const json written = ask("plugin:sql|execute", kInsert);
    EXPECT_EQ(written["ok"], true) << written.dump();
    EXPECT_EQ(ask("plugin:sql|select", "SELECT COUNT(*) AS n FROM temp.sqlite_master")["result"],
              json::parse(R"([{"n":0}])"));
  }
  EXPECT_EQ(driver.wait(), 0);
  // Every acknowledged write is in the file, read after the program closed.
  RawDb db(dir.path() / "korvinel_pos.db");
  // One row for each refused case, nine in all. A transaction left open by the last case would
  // have held its insert uncommitted and made the count come out short.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM expenses WHERE category = 'rent'"),
            std::to_string(refused.size()));
  // The last case inserts this row before its forbidden statement, so finding none shows that its
  // transaction was rolled back.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM expenses WHERE category = 'x'"), "0");
}

// Lists within lists, the innermost empty: nested(2) is "[[]]".
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(SqlDriver, RefusesValuesNestedTooDeeplyAndKeepsAnswering) {
  TempDir dir;
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  // Pastes the value into the request as raw JSON text, so even 100000 levels go out without a
  // json object of that depth being built here. The closing newline is part of the text, as the
  // driver reads by line.
  const auto select_with = [&](int id, const std::string& value) {
    driver.send(
        R"({"id":)" + std::to_string(id) +
        R"(,"cmd":"plugin:sql|select","args":{"db":"sqlite:korvinel_pos.db","query":"SELECT length($1) AS n","values":[)" +
        value + "]}}\n");
    return json::parse(driver.read_line());
  };
  const json deep = select_with(1, nested(100000));
  EXPECT_EQ(deep["ok"], false);
  // The nesting check runs before the request is parsed, so this answer carries a null id; the
  // test looks at the outcome and the text alone.
  EXPECT_EQ(deep["error"], "invalid request: values nested deeper than 512 levels are not accepted");
  // Brackets inside text are only text.
  EXPECT_EQ(select_with(2, "\"" + nested(1000) + "\"")["result"][0]["n"], 2000);
  // The request, its arguments and the values list are three levels of the
  // 512, so a value may nest 509 deep.
  EXPECT_EQ(select_with(3, nested(509))["ok"], true);
  // Three outer levels and 510 make 513, one more than is accepted.
  EXPECT_EQ(select_with(4, nested(510))["ok"], false);
  EXPECT_EQ(driver.wait(), 0);
}

// Resident memory of a running process, in MiB.
long resident_mib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The line reads like "VmRSS:   40960 kB". Dropping the six characters of the label leaves a
    // number that stol reads past the blanks and up to the unit, and 40960 / 1024 gives 40.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  }
  return -1;
}

TEST(SqlDriver, GivesMemoryBackAfterLargeQueries) {
  TempDir dir;
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
  constexpr int kQueries = 8;
  // 2 MiB, twice the size above which Output::write frees an answer and trims the heap, so every
  // one of these answers takes that path.
  constexpr std::size_t kBytes = 2 << 20;
  for (int i = 0; i < kQueries; ++i) {
    // Each a different text (so none is a cache hit), answered with as much.
    driver.send(request(
        i, "plugin:sql|select",
        {{"db", kDb}, {"query", "SELECT '" + std::string(kBytes, static_cast<char>('a' + i)) + "' AS big"}}));
  }
  for (int i = 0; i < kQueries; ++i) ASSERT_EQ(json::parse(driver.read_line())["ok"], true);
  driver.send(request(99, "plugin:sql|select", {{"db", kDb}, {"query", "SELECT 1 AS one"}}));
  ASSERT_EQ(json::parse(driver.read_line())["ok"], true);
  // 16 MiB of queries and as much of answers went through (all sent before
  // any answer is read); neither the statement cache nor the allocator
  // keeps them.
  EXPECT_LT(resident_mib(driver.pid()), 48);
  EXPECT_EQ(driver.wait(), 0);
}

TEST(SqlDriverCrash, KilledUnderAWriteBurstLosesNoAcknowledgedWrite) {
  TempDir dir;
  // The fixed seed repeats the same numbers of awaited answers from run to run; which write the
  // kill interrupts still depends on timing.
  std::mt19937 random(20261215);
  std::set<int> acknowledged;
  // Counts on across the runs, so ids do not repeat: 0 to 299 in the first, 300 to 599 in the
  // second. Writes acknowledged in earlier runs are therefore checked again after each later kill.
  int next = 0;
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // From the second run on, this opens the database as the last kill left it, so the preload
    // also has to cope with what was interrupted.
    Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data-dir", dir.path().string(), "--preload"});
    // Single inserts and two-row transactions, all sent at once.
    std::string burst;
    std::map<int, int> batch_of_request;
    for (int i = 0; i < 300; ++i, ++next) {
      // The final check works this out again from the stored number, as description % 3. That
      // agrees because each run uses 300 ids, a multiple of 3: in the second run i = 3 has id 303,
      // and both divide by 3. Another burst size would break the match.
      const bool pair = i % 3 == 0;
      const std::string query =
          pair ? "BEGIN; INSERT INTO expenses (category, description, amount, date) VALUES ('crash', $1, 1, "
                 "'a'); "
                 "INSERT INTO expenses (category, description, amount, date) VALUES ('crash', $1, 2, 'b'); "
                 "COMMIT;"
               : "INSERT INTO expenses (category, description, amount, date) VALUES ('crash', $1, 1, 'a')";
      // The request id is also stored as the description, which ties each acknowledgement to its
      // rows. In a pair both inserts take the same $1.
      burst += request(next, "plugin:sql|execute",
                       {{"db", kDb}, {"query", query}, {"values", {std::to_string(next)}}})
                   .dump() +
               "\n";
    }
    driver.send(burst);
    // At most 250 of the 300 answers are read, so the kill comes with at least 50 writes not yet
    // acknowledged to the test.
    const int acks = std::uniform_int_distribution<int>(20, 250)(random);
    for (int i = 0; i < acks; ++i) {
      const json answer = json::parse(driver.read_line());
      ASSERT_EQ(answer["ok"], true) << answer.dump();
      acknowledged.insert(answer["id"].get<int>());
    }
    driver.kill_now();

    RawDb db(dir.path() / "korvinel_pos.db");
    EXPECT_EQ(db.scalar("PRAGMA integrity_check"), "ok");
    for (int id : acknowledged) {
      // Compared with zero because a pair leaves two rows and a single insert one.
      ASSERT_NE(db.scalar("SELECT COUNT(*) FROM expenses WHERE description = '" + std::to_string(id) + "'"),
                "0")
          << "acknowledged write " << id << " is missing";
    }
    // Every write is there once, a two-row transaction whole or not at all.
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM (SELECT COUNT(*) AS c, CAST(description AS INTEGER) % 3 = 0 AS pair "
                  "FROM expenses WHERE category = 'crash' GROUP BY description) "
                  "WHERE c <> CASE WHEN pair THEN 2 ELSE 1 END"),
        "0");
  }
  // Guards against a test that proves little: four runs with at least 20 answers each give 80 or
  // more distinct ids.
  EXPECT_GT(acknowledged.size(), 80u);
}

// "--data" is not an option the driver knows, so it prints its usage and returns 2 while still
// reading its arguments, before any database is opened.
TEST(SqlDriver, RejectsUnknownArguments) {
  Driver driver(KORVINEL_SQL_DRIVER_PATH, {"--data", "/tmp"});
  EXPECT_EQ(driver.wait(), 2);
  EXPECT_NE(driver.read_stderr().find("usage: korvinel-sql-driver"), std::string::npos);
}

}  // namespace
}  // namespace korvinel::sql
