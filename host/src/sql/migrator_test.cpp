/*
 * Runs the declared migrations against database files in temporary directories and checks what
 * they leave behind. Most tests call start(), which opens the database through a short-lived
 * SqlBridge and keeps only the result, then read the ledger, the schema and the seeded rows
 * through a separate RawDb connection. Calling start() again on the same directory shows how a
 * later start treats a finished, altered or half-migrated file, so the first start has to come
 * before any tampering. The SchemaTest fixture instead holds one bridge open and sends JSON
 * requests through it to check constraints and column defaults.
 */
#include "sql/migrator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "sql/migrations.h"
#include "sql/sha384.h"
#include "sql/sql_bridge.h"
#include "sql/test_support.h"

namespace korvinel::sql {
namespace {

using nlohmann::json;
using testing::RawDb;
using testing::TempDir;

// The part after "sqlite:" is the file name the tests open directly with RawDb, so the two must
// change together. The error texts expected below contain the whole string as well.
constexpr const char* kDb = "sqlite:korvinel_pos.db";

// Two lower-case digits per byte, so a 48-byte SHA-384 digest gives 96 characters. The zero
// padding matters: 0x0a must become "0a", or the text would no longer match the pinned strings.
// The buffer holds the two digits and the terminating NUL.
std::string hex(const Sha384Digest& digest) {
  std::string out;
  char byte[3];
  for (auto b : digest) {
    std::snprintf(byte, sizeof byte, "%02x", b);
    out += byte;
  }
  return out;
}

// The bridge is local, so each call stands for one program start and the caller can open the file
// by itself afterwards. Passing `migrations` replaces the real schema with a small made-up one.
Result<void> start(const std::filesystem::path& dir,
                   std::vector<Migration> migrations = schema_migrations()) {
  SqlBridge bridge(dir, MigrationMap{{kDb, std::move(migrations)}});
  return bridge.preload({kDb});
}

// Lets a test compare the message in one expectation: an unexpected success shows up as "<ok>" in
// the failure output instead of reading an error that does not exist.
std::string error_of(const Result<void>& result) { return result.ok() ? "<ok>" : result.error().message; }

// Released migration texts are part of every installed database's ledger:
// changing one (even its white space) makes those databases refuse to
// start. Migration 22 carries the build's administrator hash and is checked
// separately.
TEST(SchemaMigrations, TextsNeverChangeOnceReleased) {
  // SHA-384 of each migration's text by version. A new migration needs a new entry here and a
  // higher count below; the existing entries stay as they are.
  const std::map<std::int64_t, std::string> pinned = {
      {1, "20a1dfae2ae088f25b1de079b65c63edc2b46a3ba4398bac521389b3c4a33cba5c5f4769710e1e1dc98521b8e437b929"},
      {2, "eeeed5cb33638d44df1df0de09ff3a683679b1106c4d4c6706830c2dcea53e4ce7abeb4ccf597ded565e2a873467a5f6"},
      {3, "c32d5fc4d5d59d3d143848686a2817aa3e9967ada6fd4132ac373b261ef7cf9f167500197fc81d063be10005af4522b2"},
      {4, "a4f0ac73b30de8d69874e30fe0c18f37e1b907b09c28973fc671f094acde6df9af5d4e6f1b6dc965a9ab6fffd015f949"},
      {5, "0ed7482fc995794d6eb666de7a5a9a22e8cacb51dde9f0beb5189c8332e8c3f043fcf97fdd0b7d0fe8edb20cd432bae0"},
      {6, "2d3176a9796017f573b0bca07b2fa876b9f3ebe57ef757b67166e1063b301d67dd9089514fb64af2527c958af6bf6d7a"},
      {7, "08947e122bba49c84d97306f88673811126ab8a3107d59bc6b0f1f432fc704e71ecd205613bbde0488365d5b5d00ec6b"},
      {8, "cecc520c459acad53952fe2edad9dfe6cfc1c4d692aa951f935633ad9d431a19ecca83deac3a2cfd7ca36ab134222fd7"},
      {9, "051c1464ac501d5ce85c4356269d41898b187d519f473830dfa1fafed2dd385fde29ac82d6bc96604d2454881d68a340"},
      {10,
       "349547a0c0cae50606e632c31f5044a0a75d3c8fa7bcc56535be6f05a09928fb2a3ad7442297667e57e49d4fc1aca061"},
      {11,
       "a4dee61f5cdea22c8c5f8d9ef487f1e6b6f501d2abf2cb3166f5a957244909f97fd401a27f1afd9b0e9d8f19c385fe3d"},
      {12,
       "b8a2db6f9c295c4a8dd1f0c01915b927ae6e8e8541ff2d88c8316951614cfa493b9866183ea4855fd0a4438317303a59"},
      {13,
       "cafc59330e2dcfda4edd49e6b9a7f178b9622769ae99e988b550c69157c3187f40222dd7070b2e5a9fcf8c96d282c82b"},
      {14,
       "1bc7cc5aa16a28e6614a7c4eb406a05bed813df64effb17ece5fdfe6dca7eede063666578cdd343bf56c36ad3af4718a"},
      {15,
       "3511f17f13b5b4aba1f36ad65ea506bdcfe00c55e19c964c3be84bc8da7a9fc9d2b7330ae8d320d70011a799bbf0cc8b"},
      {16,
       "c53fd2682939715045534a481b730faae6df9e327e94d598398b6752ece4c6c53b0f5eed0840fbd735105f3aeae64232"},
      {17,
       "d1b23c4b98685416aaf80c4711e596269bef5d514102970f9fa6e2760ceeb5651e07db27fcf655823ce2bff60c601b4c"},
      {18,
       "10445978459996d12acf36a0b2a98bffe0f5ef2f488f06895d068ceb17778e99d7645cf3f3a31d885e0b0b1f5a82f149"},
      {19,
       "79c58ae72fe7f799fbecbbfbf0ddfb6814743e407dd2ac6a87370398653d878804cb48d90ba1a9449eebadf248a73e87"},
      {20,
       "88db9882542dcaa4af3ae7f98648dfcd3e00d6547fd73ce9dbbb59fda21411571d88607c4e556d6c86a030cd0d1c6aa1"},
      {21,
       "e575612d687f252c9f1ac5494a76da5d95e1e035cf49bc7a7a6fe52d0c39f672ad0b78da9a6e423306a25abf1b59e20a"},
      {23,
       "3964ac9dc97e8eeaf2bf0b26c155330f44d3813c85f48ad560d470ea75f3bc094c8848e70702e9f19bbc056dd015b45f"},
      {24,
       "42a7b79247ccdd02d92739c12d1bfa3dad177746993c1c2d8ce22a8e4879859f3b26ba541a3d6f5b634c0f68001ce5eb"},
  };
  const auto migrations = schema_migrations();
  // Fatal, because the loop looks up a pinned digest per version and `at` throws for one that has
  // no entry.
  ASSERT_EQ(migrations.size(), 24u);
  for (std::size_t i = 0; i < migrations.size(); ++i) {
    const auto& m = migrations[i];
    SCOPED_TRACE(m.description);
    // Versions run 1, 2, 3 and so on in declaration order, with no gap or repeat: index 0 holds
    // version 1 and index 23 holds version 24.
    EXPECT_EQ(m.version, static_cast<std::int64_t>(i + 1));
    if (m.version == 22) {
      // The hash macro has to expand to a string literal, since it is joined to its neighbours at
      // compile time. Everything around the hash is still compared exactly, white space included.
      EXPECT_EQ(m.sql,
                "INSERT OR IGNORE INTO users (id, username, password_hash, role, onboarding_completed)\n"
                "VALUES ('default-admin-id', 'admin', '" KORVINEL_INITIAL_ADMIN_HASH "', 'admin', 0);");
    } else {
      EXPECT_EQ(hex(sha384(m.sql)), pinned.at(m.version));
    }
  }
}

TEST(SchemaMigrations, FreshFileGetsTheWholeSchemaAndLedger) {
  TempDir dir;
  ASSERT_TRUE(start(dir.path()).ok());
  RawDb db(dir.path() / "korvinel_pos.db");
  // WAL mode is stored in the database file, so this separate connection sees what the bridge set.
  EXPECT_EQ(db.scalar("PRAGMA journal_mode"), "wal");
  // One row sums up the ledger: the count, the lowest and highest version, then how many rows
  // succeeded, hold a 48-byte checksum and have a non-negative time. A comparison yields 1 or 0 in
  // SQLite, so SUM counts the rows where it holds.
  EXPECT_EQ(
      db.scalar("SELECT COUNT(*) || ',' || MIN(version) || ',' || MAX(version) || ',' || SUM(success) || ',' "
                "|| SUM(length(checksum) = 48) || ',' || SUM(execution_time >= 0) FROM _korvinel_migrations"),
      "24,1,24,24,24,24");
  // The ledger keeps the digest of each declared text.
  for (const auto& m : schema_migrations()) {
    // SQLite's hex() gives upper-case digits, while the helper above writes lower-case ones.
    EXPECT_EQ(db.scalar("SELECT lower(hex(checksum)) FROM _korvinel_migrations WHERE version = " +
                        std::to_string(m.version)),
              hex(sha384(m.sql)));
  }
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"),
            "22");  // 21 tables and the ledger
  // The inner query sorts the names before they are joined, so the expected list is in
  // alphabetical order. The name filter leaves out the indexes SQLite makes itself for UNIQUE and
  // PRIMARY KEY.
  EXPECT_EQ(
      db.scalar("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'index' AND "
                "name LIKE 'idx_%' ORDER BY name)"),
      "idx_activity_logs_created_at,idx_activity_logs_user_id,idx_booking_history_booking_id,"
      "idx_bookings_category,idx_bookings_start_time,idx_bookings_status,idx_expenses_date,"
      "idx_gaming_center_info_slug,idx_notifications_is_read");

  const std::vector<std::pair<const char*, const char*>> column_counts = {
      {"bookings", "33"}, {"booking_history", "35"}, {"gaming_center_info", "27"}, {"users", "8"}};
  for (const auto& [table, count] : column_counts) {
    EXPECT_EQ(db.scalar(std::string("SELECT COUNT(*) FROM pragma_table_info('") + table + "')"), count)
        << table;
  }

  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM users"), "1");
  // Joining NULL with || makes the whole result NULL, hence the ifnull around the image column.
  EXPECT_EQ(db.scalar("SELECT id || '|' || username || '|' || role || '|' || onboarding_completed || '|' || "
                      "ifnull(profile_image_url, 'null') FROM users"),
            "default-admin-id|admin|admin|0|null");
  const std::string hash = db.scalar("SELECT password_hash FROM users");
  // A bcrypt hash is 60 characters long and begins with its variant and cost, here 2b and 12.
  // rfind with position 0 tests for a prefix.
  EXPECT_EQ(hash.size(), 60u);
  EXPECT_EQ(hash.rfind("$2b$12$", 0), 0u);
  EXPECT_EQ(db.scalar("SELECT group_concat(id || ':' || enabled) FROM directory_sync_settings"), "default:0");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM gaming_center_info"), "0");
}

TEST(SchemaMigrations, SecondStartAppliesAndDuplicatesNothing) {
  TempDir dir;
  ASSERT_TRUE(start(dir.path()).ok());
  RawDb db(dir.path() / "korvinel_pos.db");
  // Changes the seeded rows away from their initial 0, so that a second start which wrote them
  // again would be noticed.
  ASSERT_EQ(
      db.exec("UPDATE users SET onboarding_completed = 1; UPDATE directory_sync_settings SET enabled = 1"),
      "");
  // Includes the time of installation and the duration, so a row that was deleted and written
  // again would differ even with the same version.
  const std::string ledger_before =
      db.scalar("SELECT group_concat(version || installed_on || execution_time) FROM _korvinel_migrations");

  ASSERT_TRUE(start(dir.path()).ok());
  EXPECT_EQ(
      db.scalar("SELECT group_concat(version || installed_on || execution_time) FROM _korvinel_migrations"),
      ledger_before);
  // One row with its flag still 1. A second seeded row would change the count, and a reset one
  // would give "1,0".
  EXPECT_EQ(db.scalar("SELECT COUNT(*) || ',' || SUM(onboarding_completed) FROM users"), "1,1");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) || ',' || SUM(enabled) FROM directory_sync_settings"), "1,1");
}

// `sql` damages the ledger of a fully migrated file; `expected` is the bare message, without the
// prefix that preload puts before it.
struct TamperCase {
  const char* name;
  const char* sql;
  const char* expected;
};

TEST(SchemaMigrations, LedgerProblemsStopTheStart) {
  // The second case marks versions 7 and 5 as failed and expects 5 to be named, so the lowest one
  // is reported whatever the order in the statement.
  const std::vector<TamperCase> cases = {
      {"modified checksum", "UPDATE _korvinel_migrations SET checksum = zeroblob(48) WHERE version = 3",
       "migration 3 was previously applied but has been modified"},
      {"success false", "UPDATE _korvinel_migrations SET success = FALSE WHERE version IN (7, 5)",
       "migration 5 is partially applied; fix and remove row from `_korvinel_migrations` table"},
      {"unknown version",
       "INSERT INTO _korvinel_migrations (version, description, success, checksum, execution_time) "
       "VALUES (99, 'from a newer build', TRUE, zeroblob(48), 1)",
       "migration 99 was previously applied but is missing in the resolved migrations"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so the damage done by one does not reach the next.
    TempDir dir;
    ASSERT_TRUE(start(dir.path()).ok());
    {
      // The block ends this connection's life before the bridge opens the file again.
      RawDb db(dir.path() / "korvinel_pos.db");
      ASSERT_EQ(db.exec(c.sql), "");
    }
    auto failed = start(dir.path());
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message,
              std::string("SQL bridge failed to open sqlite:korvinel_pos.db: ") + c.expected);

    // The page's own load meets the same check.
    SqlBridge bridge(dir.path(), MigrationMap{{kDb, schema_migrations()}});
    auto loaded = bridge.load({{"db", kDb}});
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().message, c.expected);
  }
}

TEST(SchemaMigrations, FailingMigrationLeavesNothingOfItselfAndTheNextStartResumes) {
  TempDir dir;
  std::vector<Migration> migrations = {
      // Declared out of order on purpose: they apply by version.
      {2, "second", "CREATE TABLE b (x); INSERT INTO b VALUES (1); INSERT INTO nowhere VALUES (1);"},
      {1, "first", "CREATE TABLE a (x);"},
  };
  // The first two statements of migration 2 succeed and the third fails. Its transaction takes
  // table b away again, while migration 1, committed before it, keeps both its table and its
  // ledger row.
  EXPECT_EQ(
      error_of(start(dir.path(), migrations)),
      "SQL bridge failed to open sqlite:korvinel_pos.db: while executing migration 2: error returned from "
      "database: (code: 1) no such table: nowhere");
  {
    RawDb db(dir.path() / "korvinel_pos.db");
    EXPECT_EQ(db.scalar("SELECT group_concat(version) FROM _korvinel_migrations"), "1");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'a'"), "1");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'b'"), "0");
  }
  // Index 0 is version 2, which is declared first. Its text may change because the failed run left
  // no ledger row with a checksum to compare; changing version 1 here would be refused.
  migrations[0].sql = "CREATE TABLE b (x); INSERT INTO b VALUES (1);";
  migrations.push_back({3, "third", "INSERT INTO b VALUES (2);"});
  ASSERT_TRUE(start(dir.path(), migrations).ok());
  RawDb db(dir.path() / "korvinel_pos.db");
  EXPECT_EQ(db.scalar("SELECT group_concat(version || description) FROM _korvinel_migrations"),
            "1first,2second,3third");
  // A single 1 shows that nothing remained from the failed attempt, and the 2 that migration 3 ran
  // after b existed.
  EXPECT_EQ(db.scalar("SELECT group_concat(x) FROM b"), "1,2");
}

class SchemaTest : public ::testing::Test {
 protected:
  SchemaTest() : bridge_(dir_.path(), MigrationMap{{kDb, schema_migrations()}}) {
    // EXPECT and not ASSERT, because the fatal form returns from the function and does not compile
    // in a constructor.
    EXPECT_TRUE(bridge_.load({{"db", kDb}}).ok());
  }
  // Hands back the result unchecked, so a test can also examine a statement that is meant to fail.
  Result<json> execute(const std::string& query, json values = json::array()) {
    return bridge_.execute({{"db", kDb}, {"query", query}, {"values", std::move(values)}});
  }
  // On failure this records the message and returns a null value. Indexing that with [0]["c"]
  // gives null again, so the comparison fails without an exception.
  json select(const std::string& query) {
    auto rows = bridge_.select({{"db", kDb}, {"query", query}});
    EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.error().message);
    return rows.ok() ? *rows : json();
  }

  // Must stay declared before bridge_: the bridge is built from its path, and members are
  // destroyed in reverse order, so the bridge goes before the directory.
  TempDir dir_;
  SqlBridge bridge_;
};

TEST_F(SchemaTest, SlugIndexRejectsEqualSlugsAndAcceptsSeveralNulls) {
  const std::string insert =
      "INSERT INTO gaming_center_info (name, description, address, phone, hours, slug) "
      "VALUES ('n', 'd', 'a', 'p', 'h', $1)";
  ASSERT_TRUE(execute(insert, {"cafe"}).ok());
  auto duplicate = execute(insert, {"cafe"});
  ASSERT_FALSE(duplicate.ok());
  // 2067 is SQLite's extended code for a unique violation: 19 (constraint) + 8 * 256.
  EXPECT_EQ(duplicate.error().message,
            "error returned from database: (code: 2067) UNIQUE constraint failed: gaming_center_info.slug");
  // A unique index treats NULLs as different from each other, so centres without a slug can
  // coexist. The count of 3 below is one "cafe" and two NULLs.
  ASSERT_TRUE(execute(insert, {nullptr}).ok());
  ASSERT_TRUE(execute(insert, {nullptr}).ok());
  EXPECT_EQ(select("SELECT COUNT(*) AS c FROM gaming_center_info")[0]["c"], 3);
  // No ORDER BY is needed: the insert leaves these columns out, so all three rows hold the same
  // defaults.
  const json row = select(
      "SELECT timezone, website_enabled, rating, cafe_categories, social_links "
      "FROM gaming_center_info LIMIT 1")[0];
  EXPECT_EQ(row, json::parse(R"({"timezone":"Asia/Kolkata","website_enabled":1,"rating":0.0,)"
                             R"("cafe_categories":"[\"PC Gaming\"]","social_links":"{}"})"));
}

TEST_F(SchemaTest, BookingsRowTakesItsDefaults) {
  ASSERT_TRUE(
      execute("INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, "
              "start_time, end_time, price, status, booking_type) "
              "VALUES ('b1', 'BK1', 'PC', $1, 'PC-1', 'Asha', 's', 'e', $2, 'running', 'walk-in')",
              {1, 150})
          .ok());
  // The price is bound as the number 150 but comes back as the text "150.0": it reaches a text
  // column as a real, which SQLite writes with a decimal point. The seat number stays the integer
  // 1. A length of 19 fits a "YYYY-MM-DD HH:MM:SS" timestamp.
  const json row = select(
      "SELECT payment_status, person_count, food_orders, price, seat_number, is_promotional_discount, "
      "length(created_at) AS created_length FROM bookings")[0];
  EXPECT_EQ(row,
            json::parse(R"({"payment_status":"unpaid","person_count":1,"food_orders":"[]","price":"150.0",)"
                        R"("seat_number":1,"is_promotional_discount":0,"created_length":19})"));
  // Random ids for rows written without one: 32 lower-case hex characters.
  ASSERT_TRUE(
      execute("INSERT INTO expenses (category, description, amount, date) VALUES ('c', 'd', '1', 'x')").ok());
  const std::string id = select("SELECT id FROM expenses")[0]["id"];
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace korvinel::sql
