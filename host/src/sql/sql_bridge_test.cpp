/*
 * Runs the SQL bridge against real SQLite files in temporary folders and pins the JSON and the
 * error texts it answers with. The fixture loads one migrated database plus a scratch table, and
 * its tests go through execute, select and select_text as page commands would. The row layouts are
 * checked against each other: a query is asked for in one layout, rebuilt into another and
 * compared, so the layouts cannot drift apart. The later tests build their own bridge or a bare
 * connection, because they need other limits, another folder or SQL that a page query may not run.
 * A database has to be loaded before it is queried, and the temporary folder has to outlive the
 * bridge that uses it.
 */
#include "sql/sql_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sql/migrations.h"
#include "sql/test_support.h"
#include "sql/value_binding.h"

namespace korvinel::sql {
namespace {

using nlohmann::json;
using testing::RawDb;
using testing::TempDir;

// The bridge looks up migrations and pools by this exact string, so the migration map and the
// commands must use the same one. The part after "sqlite:" is the file name in the data folder.
constexpr const char* kDb = "sqlite:korvinel_pos.db";

// Each test gets a new folder, a new bridge and an empty table t, so rows and cached statements do
// not carry over from one test to the next.
class SqlBridgeTest : public ::testing::Test {
 protected:
  // The migrations run only because the map's key equals the address loaded below. A constructor
  // cannot use ASSERT, which returns from the function, so a failed setup is recorded with EXPECT
  // and the test body still runs.
  SqlBridgeTest() : bridge_(dir_.path(), MigrationMap{{kDb, schema_migrations()}}) {
    auto loaded = bridge_.load({{"db", kDb}});
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
    // One column for each affinity the tests write to. The UNIQUE tag is there to provoke
    // constraint errors; rows that leave it NULL do not clash, since SQLite counts NULLs as
    // distinct.
    auto made =
        execute("CREATE TABLE t (txt TEXT, num INTEGER, real_value REAL, blob_value BLOB, tag TEXT UNIQUE)");
    EXPECT_TRUE(made.ok());
  }

  // On success the answer is the pair [rows affected, last insert id], not rows.
  Result<json> execute(const std::string& query, json values = json::array()) {
    return bridge_.execute({{"db", kDb}, {"query", query}, {"values", std::move(values)}});
  }
  // Asks for the value form without a "shape", so rows come back as objects keyed by column name.
  Result<json> select(const std::string& query, json values = json::array()) {
    return bridge_.select({{"db", kDb}, {"query", query}, {"values", std::move(values)}});
  }
  // ASSERT cannot be used in a function that returns a value, so a failed select is recorded here
  // and null is handed back. The caller's own comparison then fails as well.
  json select_ok(const std::string& query, json values = json::array()) {
    auto rows = select(query, std::move(values));
    EXPECT_TRUE(rows.ok()) << query << ": " << (rows.ok() ? "" : rows.error().message);
    return rows.ok() ? *rows : json();
  }
  std::string error_of(const Result<json>& result) { return result.ok() ? "<ok>" : result.error().message; }

  // Declared before bridge_ so that it is built first and destroyed last: the bridge closes its
  // pools in its destructor, while the folder still exists.
  TempDir dir_;
  SqlBridge bridge_;
};

// One value written through a parameter into one column of t and read back.
struct BindCase {
  const char* name;
  const char* column;  // column of t the value is written into
  json value;
  json expected;  // what select reads back, JSON kind included
};

// Numbers are bound as doubles and the column's affinity then decides what is stored: 150 in a
// TEXT column becomes "150.0", while 25.0 in an INTEGER column turns back into the integer 25.
// Booleans, lists and objects are bound as their JSON text, which INTEGER affinity cannot convert,
// so false stays the text "false" even in num.
TEST_F(SqlBridgeTest, ValuesBindByKindAndReadBackByStoredClass) {
  // The text with a NUL is built with an explicit length of 6 (a, NUL, b and three UTF-8 bytes),
  // since a plain C string would end after the a. 0.1 + 0.2 is 0.30000000000000004 as a double,
  // and SQLite's conversion to TEXT rounds it to "0.3".
  const std::vector<BindCase> cases = {
      {"whole number into TEXT", "txt", 150, "150.0"},
      {"text into TEXT", "txt", "150", "150"},
      {"fraction into TEXT", "txt", 12.5, "12.5"},
      {"TEXT keeps 15 significant digits", "txt", 0.1 + 0.2, "0.3"},
      {"whole number into INTEGER", "num", 25, 25},
      {"fraction into INTEGER stays real", "num", 2.5, 2.5},
      {"number into REAL", "real_value", 3, 3.0},
      {"null", "txt", nullptr, nullptr},
      {"true as JSON text", "txt", true, "true"},
      {"false as JSON text", "num", false, "false"},
      {"list as JSON text", "txt", json::array({1, "a"}), R"([1,"a"])"},
      {"object as JSON text", "txt", json{{"k", 1}}, R"({"k":1})"},
      {"text with NUL and non-ASCII", "txt", std::string("a\0b\xE2\x82\xB9", 6),
       std::string("a\0b\xE2\x82\xB9", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves exactly one row for the select below, whatever the case before it wrote.
    ASSERT_TRUE(execute("DELETE FROM t").ok());
    const std::string column = c.column;
    // A column name cannot be a bound parameter, so it is joined into the SQL; only the value goes
    // through $1.
    auto written = execute("INSERT INTO t (" + column + ") VALUES ($1)", json::array({c.value}));
    ASSERT_TRUE(written.ok()) << error_of(written);
    const json rows = select_ok("SELECT " + column + " AS v FROM t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["v"], c.expected);
    // The JSON library counts 3 and 3.0 as equal, so without this check an integer coming back
    // from a REAL column would pass.
    EXPECT_EQ(rows[0]["v"].type(), c.expected.type());
  }
}

// 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. It stands in the SQL
// as a literal because a bound number would already be rounded to a double on its way in.
TEST_F(SqlBridgeTest, DecodesEachStorageClass) {
  ASSERT_TRUE(execute("INSERT INTO t (txt, num, real_value, blob_value) VALUES ('x', 9007199254740993, 1.25, "
                      "x'00ff7f')")
                  .ok());
  // COUNT(*) beside plain columns makes this an aggregate query with one row, whose plain columns
  // come from the only row of t. The blob x'ff41' cast to TEXT is an invalid byte followed by the
  // letter A.
  const json rows = select_ok(
      "SELECT COUNT(*) AS c, num, real_value, blob_value, tag, CAST(x'ff41' AS TEXT) AS bad_utf8 FROM t");
  ASSERT_EQ(rows.size(), 1u);
  const json& row = rows[0];
  EXPECT_TRUE(row["c"].is_number_integer());
  EXPECT_EQ(row["c"], 1);
  EXPECT_EQ(row["num"].get<std::int64_t>(), 9007199254740993);  // integers are not squeezed through a double
  EXPECT_TRUE(row["real_value"].is_number_float());
  EXPECT_EQ(row["blob_value"], json::array({0, 255, 127}));
  EXPECT_TRUE(row["tag"].is_null());
  // The invalid byte becomes the replacement character and the A after it survives. The literal is
  // split in two because a hex escape would otherwise take the A as one more digit.
  EXPECT_EQ(row["bad_utf8"],
            "\xEF\xBF\xBD"
            "A");  // never invalid JSON text
  // An object has room for one value per key, so of two columns with the same name the later one
  // wins. The array layout keeps both.
  EXPECT_EQ(select_ok("SELECT 1 AS a, 2 AS a")[0], json({{"a", 2}}));
  // SQLite hands out a null pointer for an empty blob, so decoding has to go by the column's type:
  // an empty blob is an empty list, not null.
  EXPECT_EQ(select_ok("SELECT x'' AS b")[0]["b"], json::array());
}

// The text form must list the same rows as the values form: every
// statement's rows in order, none at all, bound values, and the new columns
// of a cached statement that SQLite prepared again after a schema change
// (a column added, then renamed).
TEST_F(SqlBridgeTest, SelectTextListsTheSameRowsAsSelect) {
  // The newline in 'b\n' has to be escaped in the text form, and -0.0 has to come through both
  // forms as the same number.
  ASSERT_TRUE(
      execute("INSERT INTO t (txt, num, real_value, tag) VALUES ('a', 1, 0.5, 'x'), ('b\n', 2, -0.0, 'y')")
          .ok());
  // The second query joins two statements with different columns into one list, which row objects
  // allow. The third finds no rows and the fourth is a write, so both give an empty list.
  const std::vector<std::pair<std::string, json>> queries = {
      {"SELECT * FROM t ORDER BY num", json::array()},
      {"SELECT txt FROM t WHERE num = $1; SELECT num, num AS txt FROM t ORDER BY num", json::array({2})},
      {"SELECT * FROM t WHERE num > 99", json::array()},
      {"UPDATE t SET num = num + 0 WHERE 0", json::array()},
  };
  // Returns nothing so that ASSERT may be used inside: if either form fails, the comparison, which
  // reads both answers, is skipped.
  const auto both_ways = [&](const std::string& query, const json& values) {
    const json args = {{"db", kDb}, {"query", query}, {"values", values}};
    auto rows = bridge_.select(args);
    auto text = bridge_.select_text(args);
    ASSERT_TRUE(rows.ok() && text.ok()) << query;
    EXPECT_EQ(json::parse(*text), *rows) << query << " gave " << *text;
  };
  for (const auto& [query, values] : queries) both_ways(query, values);
  // Runs the same text once more before the schema changes, so that a statement prepared for the
  // old columns is around when ALTER TABLE makes it stale.
  both_ways("SELECT * FROM t ORDER BY num", json::array());
  ASSERT_TRUE(execute("ALTER TABLE t ADD COLUMN added INTEGER DEFAULT 7").ok());
  both_ways("SELECT * FROM t ORDER BY num", json::array());
  auto after = bridge_.select_text({{"db", kDb}, {"query", "SELECT * FROM t ORDER BY num"}});
  ASSERT_TRUE(after.ok());
  // The two forms could agree and both be out of date, so the new column is looked for by its key
  // and default value.
  EXPECT_NE(after->find("\"added\":7"), std::string::npos) << *after;
  // A renamed column changes the keys of the rows the same cached text gives.
  ASSERT_TRUE(execute("ALTER TABLE t RENAME COLUMN added TO renamed").ok());
  both_ways("SELECT * FROM t ORDER BY num", json::array());
  auto renamed = bridge_.select_text({{"db", kDb}, {"query", "SELECT * FROM t ORDER BY num"}});
  ASSERT_TRUE(renamed.ok());
  EXPECT_NE(renamed->find("\"renamed\":7"), std::string::npos) << *renamed;
  // Finding the new key is not enough: row keys kept from before the rename would show up here as
  // the old name.
  EXPECT_EQ(renamed->find("\"added\""), std::string::npos) << *renamed;
  // Both forms report as the command "select", so a failing query must give the same message
  // whichever form was asked for.
  EXPECT_EQ(error_of(bridge_.select({{"db", kDb}, {"query", "SELECT * FROM missing"}})),
            bridge_.select_text({{"db", kDb}, {"query", "SELECT * FROM missing"}}).error().message);
}

// The window hands the text form to the page without checking it: in every
// layout it must be valid UTF-8 without a NUL byte, whatever the cells and
// the column names hold.
TEST_F(SqlBridgeTest, SelectTextIsValidUtf8WithoutNulWhateverTheCellsHold) {
  // The broken byte FF sits in the column's name here, because names go into the answer as well as
  // cells.
  const std::string bad_name = "SELECT 'x' AS \"n\xff\"";
  // The three bytes are an invalid one, the letter A and the first byte of a two-byte character
  // that is cut off, so the damage lies both at the start and at the end of the text.
  ASSERT_TRUE(execute("INSERT INTO t (txt, blob_value) VALUES (CAST(x'ff41c3' AS TEXT), x'00ff')").ok());
  ASSERT_TRUE(execute("INSERT INTO t (txt) VALUES ($1)", json::array({std::string("a\0b", 3)})).ok());
  // The same text in every row: the column layout sends it as one value.
  const std::string cells = "SELECT txt, blob_value, CAST(x'e282' AS TEXT) AS cut FROM t";
  // The same cells go through row objects, arrays, columns and columns with time conversion, since
  // each layout writes text on its own path. Neither txt nor cut holds a time, so asking for them
  // as times must leave them as valid text.
  const std::vector<json> asks = {
      {{"query", cells}},
      {{"query", cells}, {"shape", "arrays"}},
      {{"query", cells}, {"shape", "columns"}},
      {{"query", cells}, {"shape", "columns"}, {"times", {"txt", "cut"}}},
      {{"query", bad_name}},
      {{"query", bad_name}, {"shape", "columns"}},
  };
  // Takes a copy of each entry, because the address is added to it below.
  for (json args : asks) {
    args["db"] = kDb;
    auto text = bridge_.select_text(args);
    ASSERT_TRUE(text.ok()) << args.dump();
    // The repair function returns valid text unchanged, so equality means that nothing in the
    // answer needed repair.
    EXPECT_EQ(to_valid_utf8(*text), *text) << args.dump();
    // A NUL inside a cell must go out as a JSON escape, not as the raw byte.
    EXPECT_EQ(text->find('\0'), std::string::npos) << args.dump();
    EXPECT_TRUE(json::accept(*text)) << args.dump();
  }
}

// The array layout's {columns, rows} from the column layout, as the page
// rebuilds them; fails the test on an answer that does not hold together.
json rows_of_columns(const json& answer) {
  const json& names = answer.at("columns");
  const json& values = answer.at("values");
  // The row count comes from the answer itself: a column sent as a single value has no length to
  // read it from.
  const auto count = answer.at("count").get<std::size_t>();
  EXPECT_EQ(values.size(), names.size());
  json rows = json::array();
  for (std::size_t r = 0; r < count; ++r) {
    json row = json::array();
    for (const json& column : values) {
      // A column comes in one of three forms. {"same": v} stands for v on each row, {"dict":
      // [...], "index": [...]} gives row r the entry dict[index[r]], and a plain list holds one
      // cell per row. With dict ["a","b"] and index [1,0,1] the rows read b, a, b.
      if (column.is_object() && column.contains("same")) {
        EXPECT_EQ(column.size(), 1u);
        row.push_back(column.at("same"));
      } else if (column.is_object()) {
        EXPECT_EQ(column.at("index").size(), count);
        // at() throws on a position outside the dictionary, so a bad index fails the test instead
        // of reading past the end.
        row.push_back(column.at("dict").at(column.at("index").at(r).get<std::size_t>()));
      } else {
        EXPECT_EQ(column.size(), count);
        row.push_back(column.at(r));
      }
    }
    rows.push_back(std::move(row));
  }
  return {{"columns", names}, {"rows", rows}};
}

// The array layout carries what the object rows do: each row's values in
// column order under the statement's names, duplicate names included, in
// the text and the value form alike.
TEST_F(SqlBridgeTest, ArrayLayoutHoldsTheRowsValuesInColumnOrder) {
  ASSERT_TRUE(execute("INSERT INTO t (txt, num, real_value, blob_value, tag) VALUES ('a', 1, 0.5, x'01', "
                      "'x'), ('b\n', 2, -0.0, NULL, NULL)")
                  .ok());
  // A query with its bound values and the whole answer expected in the array layout.
  struct ArrayCase {
    const char* name;
    std::string query;
    json values;
    json expected;
  };
  // The JSON library takes a braced list as an object only if each element is a pair led by a
  // string, so {{2, 12}} here is a list holding one row. The last case shows that the names come
  // from the statement that returned rows: the first select finds none, so its column txt does not
  // appear.
  const std::vector<ArrayCase> cases = {
      {"every kind, in column order",
       "SELECT tag, num, txt, real_value, blob_value FROM t ORDER BY num",
       json::array(),
       {{"columns", {"tag", "num", "txt", "real_value", "blob_value"}},
        {"rows", {{"x", 1, "a", 0.5, {1}}, {nullptr, 2, "b\n", -0.0, nullptr}}}}},
      {"duplicate names stay",
       "SELECT num, num + 10 AS num FROM t WHERE num = $1",
       json::array({2}),
       {{"columns", {"num", "num"}}, {"rows", {{2, 12}}}}},
      {"no rows: the names alone",
       "SELECT txt, num FROM t WHERE num > 99",
       json::array(),
       {{"columns", {"txt", "num"}}, {"rows", json::array()}}},
      {"a write: nothing",
       "UPDATE t SET num = num WHERE 0",
       json::array(),
       {{"columns", json::array()}, {"rows", json::array()}}},
      {"statements with the same names, rows in order",
       "SELECT num FROM t WHERE num = 2; SELECT num FROM t",
       json::array(),
       {{"columns", {"num"}}, {"rows", {{2}, {1}, {2}}}}},
      {"names of the statement that returned rows",
       "SELECT txt FROM t WHERE num > 99; SELECT num FROM t WHERE num = 1",
       json::array(),
       {{"columns", {"num"}}, {"rows", {{1}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json args = {{"db", kDb}, {"query", c.query}, {"values", c.values}, {"shape", "arrays"}};
    auto text = bridge_.select_text(args);
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(json::parse(*text), c.expected) << *text;
    auto value = bridge_.select(args);
    ASSERT_TRUE(value.ok()) << value.error().message;
    // The value form is parsed from the same text, so it has to match the same expectation without
    // any tolerance.
    EXPECT_EQ(*value, c.expected);
    // The column layout carries the same rows.
    json by_columns = args;
    // Only the shape changes. Rebuilding rows from the column answer must give exactly what the
    // array layout gave, including the cases with duplicate names and with no rows.
    by_columns["shape"] = "columns";
    auto columns_text = bridge_.select_text(by_columns);
    ASSERT_TRUE(columns_text.ok()) << columns_text.error().message;
    EXPECT_EQ(rows_of_columns(json::parse(*columns_text)), c.expected) << *columns_text;
    auto columns_value = bridge_.select(by_columns);
    ASSERT_TRUE(columns_value.ok()) << columns_value.error().message;
    EXPECT_EQ(*columns_value, json::parse(*columns_text));
  }

  // Requires the value form to fail as well and returns the text form's message. An unexpected
  // success comes back as "<ok>" and fails the comparison.
  const auto refusal = [&](json args) {
    auto text = bridge_.select_text(args);
    auto value = bridge_.select(args);
    EXPECT_FALSE(value.ok());
    return text.ok() ? std::string("<ok>") : text.error().message;
  };
  // Both layouts hold one list of names for all rows, so statements with different columns cannot
  // share it. Row objects accept such a query because each row carries its own keys.
  EXPECT_EQ(refusal({{"db", kDb}, {"query", "SELECT txt FROM t; SELECT num FROM t"}, {"shape", "arrays"}}),
            "the statements of the query return different columns, which one list of rows cannot hold");
  EXPECT_EQ(refusal({{"db", kDb}, {"query", "SELECT txt FROM t; SELECT num FROM t"}, {"shape", "columns"}}),
            "the statements of the query return different columns, which one list of rows cannot hold");
  // Row objects are asked for by leaving "shape" out or null; there is no name for them, so
  // "objects" is refused like any unknown word.
  EXPECT_EQ(refusal({{"db", kDb}, {"query", "SELECT 1"}, {"shape", "objects"}}),
            "invalid args for command select: `shape` must be \"arrays\", \"columns\" or absent");
  EXPECT_EQ(refusal({{"db", kDb}, {"query", "SELECT 1"}, {"shape", 1}}),
            "invalid args for command select: `shape` must be \"arrays\", \"columns\" or absent");
  // Absent or null: row objects, as before.
  auto plain = bridge_.select_text({{"db", kDb}, {"query", "SELECT 1 AS one"}, {"shape", nullptr}});
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(*plain, R"([{"one":1}])");
}

// A column of a few values repeated over many rows goes as a dictionary
// and positions; a varied one, or one that repeats too little, as a list.
TEST_F(SqlBridgeTest, ColumnLayoutWritesRepeatedValuesOnce) {
  // Fills 600 rows numbered 0 to 599. The tag differs on each row, while real_value and txt cycle
  // through three values, with NULL as one of txt's three.
  ASSERT_TRUE(execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
                      "INSERT INTO t (tag, num, real_value, txt) SELECT 'row ' || i, i, i % 3 + 0.5, "
                      "CASE i % 3 WHEN 0 THEN 'running' WHEN 1 THEN NULL ELSE 'upcoming' END FROM n")
                  .ok());
  const auto answer_of = [&](const std::string& query) {
    auto text = bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "columns"}});
    EXPECT_TRUE(text.ok()) << query;
    return text.ok() ? json::parse(*text) : json();
  };
  // Each column aims at one form: txt and real_value at a dictionary, tag and wide at a list
  // because they vary too much, bytes at a list because it is a blob, and the last three at a
  // single value.
  const std::string query =
      "SELECT txt, tag, real_value, num % 300 AS wide, x'00ff' AS bytes, 'PC' AS category, "
      "NULL AS never, num - num AS zero FROM t ORDER BY num";
  const json all = answer_of(query);
  ASSERT_EQ(all.at("count"), 600);
  const json& values = all.at("values");
  // Dictionary entries stand in order of first appearance and NULL takes an entry like any other
  // value. Rows 0, 1 and 2 bring in running, null and upcoming, so row i points at entry i % 3.
  EXPECT_EQ(values[0], (json{{"dict", {"running", nullptr, "upcoming"}}, {"index", [] {
                                                                            json index = json::array();
                                                                            for (int i = 0; i < 600; ++i)
                                                                              index.push_back(i % 3);
                                                                            return index;
                                                                          }()}}));
  EXPECT_TRUE(values[1].is_array()) << "600 distinct texts";
  EXPECT_TRUE(values[2].is_object()) << "three distinct numbers";
  EXPECT_TRUE(values[3].is_array()) << "300 distinct values over 600 rows: more than the dictionary takes";
  EXPECT_TRUE(values[4].is_array()) << "a blob, the same on every row";
  // A text, a NULL and a number that do not change are each sent once; null has to be written out
  // so that the key "same" is still there.
  EXPECT_EQ(values[5], json::parse(R"({"same":"PC"})"));
  EXPECT_EQ(values[6], json::parse(R"({"same":null})"));
  EXPECT_EQ(values[7], json::parse(R"({"same":0})"));
  // Two rows of two values each: no repetition worth a dictionary.
  const json two = answer_of("SELECT txt FROM t WHERE num IN (0, 2) ORDER BY num");
  EXPECT_EQ(two.at("values"), json::parse(R"([["running","upcoming"]])"));
  const auto expected = bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "arrays"}});
  ASSERT_TRUE(expected.ok());
  // Comparing inside EXPECT_TRUE keeps a failure from printing two answers of 600 rows.
  EXPECT_TRUE(rows_of_columns(all) == json::parse(*expected)) << "the rows differ from the array layout's";
}

// A dictionary takes up to 256 distinct values, each found again wherever it
// comes back; one more makes the column a list. Values of different kinds
// with the same digits ("7", 7, 7.0) are told apart.
TEST_F(SqlBridgeTest, ColumnLayoutDictionaryHoldsUpToItsLimit) {
  // 600 rows let num % 256 and num % 257 both run through their whole range more than twice, so
  // values come back after the dictionary has filled up.
  ASSERT_TRUE(execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
                      "INSERT INTO t (num) SELECT i FROM n")
                  .ok());
  // Multiplying by 7919 before taking the remainder by 200 visits all 200 results in a jumbled
  // order, so a lookup cannot rely on neighbouring rows. In mixed, num / 4 % 50 takes 50 values,
  // each as an integer, a text and a real, and every fourth row is NULL.
  const std::string query =
      "SELECT num % 256 AS at_limit, num % 257 AS over_limit, 'id-' || (num * 7919 % 200) AS scattered, "
      "CASE num % 4 WHEN 0 THEN num / 4 % 50 WHEN 1 THEN CAST(num / 4 % 50 AS TEXT) WHEN 2 THEN num / 4 % 50 "
      "+ 0.0 "
      "ELSE NULL END AS mixed FROM t ORDER BY num";
  auto text = bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "columns"}});
  ASSERT_TRUE(text.ok()) << text.error().message;
  const json all = json::parse(*text);
  const json& values = all.at("values");
  ASSERT_TRUE(values[0].is_object()) << "256 distinct values";
  EXPECT_EQ(values[0].at("dict").size(), 256u);
  // Entries are numbered as they first appear, so row 255 gets position 255 and row 256 must find
  // entry 0 again instead of adding a new one.
  for (int i = 0; i < 600; ++i) ASSERT_EQ(values[0].at("index")[i], i % 256) << "row " << i;
  EXPECT_TRUE(values[1].is_array()) << "257 distinct values";
  EXPECT_EQ(values[2].at("dict").size(), 200u);
  // 3 * 50 + 1 = 151. A smaller dictionary would mean that values such as 7, "7" and 7.0 had been
  // merged.
  EXPECT_EQ(values[3].at("dict").size(), 151u) << "50 integers, 50 texts, 50 reals and NULL";
  const auto expected = bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "arrays"}});
  ASSERT_TRUE(expected.ok());
  EXPECT_TRUE(rows_of_columns(all) == json::parse(*expected)) << "the rows differ from the array layout's";
}

// A value is only taken for the one above it when type and bytes are both
// the same: neighbours that differ in either keep their own places.
TEST_F(SqlBridgeTest, ColumnLayoutTellsNeighbouringValuesApart) {
  const std::string values =
      "VALUES (1, 'PC'), (2, 'PC-1'), (3, 'PC'), (4, ''), (5, NULL), (6, 0), (7, 0.0), (8, '0'), "
      "(9, 0), (10, 'PC'), (11, 'PC'), (12, 1), (13, 1), (14, '1'), (15, 1.5), (16, 1.5), (17, 1.25)";
  // Enough rows of one of them that the column goes as a dictionary.
  const std::string query =
      "WITH v(n, x) AS (" + values +
      "), more(n) AS (SELECT 18 UNION ALL SELECT n + 1 FROM more WHERE n < 30) "
      "SELECT x FROM (SELECT n, x FROM v UNION ALL SELECT n, 'PC' FROM more) ORDER BY n";
  // The query gives 30 rows, 17 listed and 13 more of 'PC', with 11 distinct values among them.
  auto columns = bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "columns"}});
  auto arrays = bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "arrays"}});
  ASSERT_TRUE(columns.ok() && arrays.ok());
  const json answer = json::parse(*columns);
  // Makes sure the comparison below tests a dictionary; with a plain list it would say nothing
  // about telling values apart.
  EXPECT_TRUE(answer.at("values")[0].is_object()) << "few distinct values: a dictionary";
  // As text, so that 0 and 0.0 are told apart too.
  EXPECT_EQ(rows_of_columns(answer).dump(), json::parse(*arrays).dump()) << *columns;
}

// Time columns asked for by name go with their texts in the page's own
// time form as milliseconds, whether the column is a list, a dictionary or
// one value; other texts and NULLs as they are. A column that holds any
// number or blob goes exactly as without the option, and is not listed, so
// a number in a listed column is always a time.
TEST_F(SqlBridgeTest, ColumnLayoutSendsAskedTimeColumnsAsMilliseconds) {
  // This fragment is spliced into strftime as its last arguments, which is why it holds a comma.
  // Row i lies i * 61 seconds after the start.
  const std::string at = "1700000000 + i * 61, 'unixepoch'";
  // The form that is converted: a T, three decimals of a second and a Z. Texts without the
  // decimals or with a space in the middle are sent as they stand.
  const std::string canonical = "strftime('%Y-%m-%dT%H:%M:%fZ', " + at + ")";
  const std::string query =
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) SELECT "
      "CASE i % 4 WHEN 0 THEN " +
      canonical + " WHEN 1 THEN strftime('%Y-%m-%dT%H:%M:%SZ', " + at +
      ") WHEN 2 THEN NULL ELSE strftime('%Y-%m-%d %H:%M:%S', " + at +
      ") END AS mixed, "
      "strftime('%Y-%m-%dT%H:%M:%fZ', 1700000000 + (i % 3) * 3600, 'unixepoch') AS few, "
      "'2024-02-29T23:59:59.999Z' AS same, "
      "CASE WHEN i = 590 THEN 17 ELSE " +
      canonical +
      " END AS late_number, "
      "CASE WHEN i = 595 THEN x'01' ELSE " +
      canonical + " END AS late_blob, " + canonical +
      " AS not_asked, "
      "CASE i % 4 WHEN 0 THEN " +
      canonical +
      " END AS mixed, "
      "CASE WHEN i = 599 THEN 1.5 ELSE strftime('%Y-%m-%dT%H:%M:%fZ', 1700000000 + (i % 3) * 3600, "
      "'unixepoch') END AS few_then_real FROM n";
  // The query has two columns called mixed, so this one name covers positions 0 and 6. The column
  // not_asked is left out although its texts would convert.
  const json times = {"mixed", "few", "same", "late_number", "late_blob", "few_then_real"};
  auto timed_text =
      bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "columns"}, {"times", times}});
  auto plain_text = bridge_.select_text({{"db", kDb}, {"query", query}, {"shape", "columns"}});
  ASSERT_TRUE(timed_text.ok()) << timed_text.error().message;
  ASSERT_TRUE(plain_text.ok());
  const json timed = json::parse(*timed_text);
  const json plain = json::parse(*plain_text);
  EXPECT_FALSE(plain.contains("times")) << "callers that do not ask get the answer as before";
  // Positions 3, 4 and 7 were asked for but hold a number, a blob and a real, at rows 590, 595 and
  // 599. Those come near the end, so the decision cannot be made from the first rows. Position 5
  // was not asked for.
  EXPECT_EQ(timed.at("times"), json::array({0, 1, 2, 6}));
  EXPECT_TRUE(timed.at("values")[1].is_object()) << "three distinct times: a dictionary";
  // The last millisecond of 29 February 2024, one less than 1709251200000, which checks the leap
  // day and the decimals together.
  EXPECT_EQ(timed.at("values")[2], json::parse(R"({"same":1709251199999})"));
  EXPECT_TRUE(timed.at("values")[7].is_object()) << "a dictionary with a real in it";
  // Dropping out of the listing must also undo any conversion: these columns have to equal the
  // answer given without "times".
  for (const int unchanged : {3, 4, 5, 7}) {
    EXPECT_EQ(timed.at("values")[unchanged], plain.at("values")[unchanged]) << "column " << unchanged;
  }
  // The expected rows start from the answer without times, and only the cells that should have
  // been converted are overwritten below.
  json expected = rows_of_columns(plain);
  for (std::size_t i = 0; i < 600; ++i) {
    json& row = expected.at("rows").at(i);
    const std::int64_t ms = 1700000000000 + static_cast<std::int64_t>(i) * 61000;
    // Only rows with i % 4 == 0 hold the convertible form in the two mixed columns. Row 4, for
    // example, becomes 1700000000000 + 4 * 61000 = 1700000244000; the other rows keep their text
    // or NULL.
    if (i % 4 == 0) row[0] = row[6] = ms;
    row[1] = 1700000000000 + static_cast<std::int64_t>(i % 3) * 3600000;
    row[2] = 1709251199999;
  }
  EXPECT_TRUE(rows_of_columns(timed) == expected) << *timed_text;
  // The value form carries the same.
  auto timed_value = bridge_.select({{"db", kDb}, {"query", query}, {"shape", "columns"}, {"times", times}});
  ASSERT_TRUE(timed_value.ok());
  EXPECT_EQ(*timed_value, timed);
  // No rows: nothing converted, nothing listed.
  auto none = bridge_.select_text(
      {{"db", kDb}, {"query", "SELECT txt AS at FROM t WHERE 0"}, {"shape", "columns"}, {"times", {"at"}}});
  // The column is still named and "times" is present but empty, since a column without rows has
  // nothing converted in it.
  ASSERT_TRUE(none.ok()) << none.error().message;
  EXPECT_EQ(json::parse(*none), json::parse(R"({"columns":["at"],"count":0,"values":[[]],"times":[]})"));
}

// Asked for as steps, a listed time column that goes as a list gives each
// time as its difference from the time above it, skipping its other texts
// and NULLs; summed up, they are the whole milliseconds. A dictionary or a
// one-value column, and every column not listed, goes exactly as without
// steps.
TEST_F(SqlBridgeTest, ColumnLayoutSendsAskedTimeColumnsAsSteps) {
  // Newest first, some before 1970, a late second ahead of an early one,
  // and times far apart: steps of either sign and of many sizes.
  const std::string at =
      "CASE WHEN i < 290 THEN 1700000000 - i * 7919 WHEN i < 300 THEN -86400 * (i - 280) ELSE "
      "253402300799 - (i % 7) * 31536000 END, 'unixepoch', '+' || (i % 1000) || ' seconds'";
  // The convertible form again, built on the jumping times above; most of the columns below reuse
  // it.
  const std::string canonical = "strftime('%Y-%m-%dT%H:%M:%fZ', " + at + ")";
  const std::string query =
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 319) SELECT "
      "CASE i % 5 WHEN 1 THEN NULL WHEN 3 THEN 'soon' WHEN 4 THEN strftime('%Y-%m-%dT%H:%M:%SZ', " +
      at + ") ELSE " + canonical + " END AS listed, " + canonical +
      " AS whole, "
      "strftime('%Y-%m-%dT%H:%M:%fZ', 1700000000 + (i % 3) * 3600, 'unixepoch') AS few, "
      "'1969-12-31T23:59:59.999Z' AS same, "
      "CASE WHEN i = 310 THEN 17 ELSE " +
      canonical + " END AS with_number, " + canonical +
      " AS not_asked, "
      // Repeated, but too varied for a dictionary to be shorter.
      "strftime('%Y-%m-%dT%H:%M:%fZ', 1700000000 - (i % 200) * 60, 'unixepoch') AS repeats FROM n";
  // with_number is asked for although its 17 at row 310 keeps it out of the listing, and not_asked
  // is left out on purpose.
  const json times = {"listed", "whole", "few", "same", "with_number", "repeats"};
  // Merges the extra arguments over the common ones, so the three answers below differ in "steps"
  // alone.
  const auto answer = [&](const json& extra) {
    json args = {{"db", kDb}, {"query", query}, {"shape", "columns"}, {"times", times}};
    args.update(extra);
    auto text = bridge_.select_text(args);
    EXPECT_TRUE(text.ok()) << text.error().message;
    return text.ok() ? json::parse(*text) : json();
  };
  const json whole = answer(json::object());
  const json steps = answer({{"steps", true}});
  EXPECT_EQ(answer({{"steps", false}}), whole) << "without steps the answer is as before";
  EXPECT_FALSE(whole.contains("steps"));
  EXPECT_EQ(steps.at("steps"), true);
  // "times" lists columns by whether their texts were converted, not by the form they are sent in.
  // The dictionary at 2 and the single value at 3 are therefore listed, though neither is sent as
  // steps.
  EXPECT_EQ(steps.at("times"), json::array({0, 1, 2, 3, 6}));
  // Differences make sense only along a list, so columns 2 and 3 keep whole milliseconds even
  // though they are listed; 4 and 5 are not time columns at all.
  for (const int unchanged : {2, 3, 4, 5}) {
    EXPECT_EQ(steps.at("values")[unchanged], whole.at("values")[unchanged]) << "column " << unchanged;
  }
  // These are the listed columns that go as lists. The last has 200 distinct times over 320 rows,
  // which is few enough for the dictionary's limit but does not repeat enough to use one.
  for (const int listed : {0, 1, 6}) {
    const json& stepped = steps.at("values")[listed];
    const json& expected = whole.at("values")[listed];
    ASSERT_TRUE(stepped.is_array());
    ASSERT_EQ(stepped.size(), 320U);
    // Starting from zero makes the first step the whole time itself. In the repeats column the
    // first step is 1700000000000 and the next is -60000, which adds up to 1699999940000 for row
    // 1.
    std::int64_t sum = 0;
    bool negative = false;
    for (std::size_t r = 0; r < stepped.size(); ++r) {
      // In a listed column an integer is a time. Texts and NULLs leave the sum alone, so the next
      // step counts from the last time before them.
      if (stepped[r].is_number_integer()) {
        negative = negative || stepped[r].get<std::int64_t>() < 0;
        sum += stepped[r].get<std::int64_t>();
        EXPECT_EQ(sum, expected[r].get<std::int64_t>()) << "column " << listed << " row " << r;
      } else {
        EXPECT_EQ(stepped[r], expected[r]) << "column " << listed << " row " << r;
      }
    }
    EXPECT_TRUE(negative) << "the rows go back in time";
  }
  // Being shorter is what steps are for, so the whole answer is measured as text.
  EXPECT_LT(steps.dump().size(), whole.dump().size());
  // No rows: nothing listed, and the answer still says how it would be.
  auto none = bridge_.select_text({{"db", kDb},
                                   {"query", "SELECT txt AS at FROM t WHERE 0"},
                                   {"shape", "columns"},
                                   {"times", {"at"}},
                                   {"steps", true}});
  ASSERT_TRUE(none.ok()) << none.error().message;
  EXPECT_EQ(json::parse(*none),
            json::parse(R"({"columns":["at"],"count":0,"values":[[]],"times":[],"steps":true})"));
}

TEST_F(SqlBridgeTest, TimeColumnsMustBeNamedColumnsOfTheColumnLayout) {
  // Entries in extra replace the defaults, which lets a case change the query or the shape too.
  // Both forms must agree on whether the request is accepted.
  const auto refusal = [&](const json& extra) {
    json args = {{"db", kDb}, {"query", "SELECT txt AS at FROM t"}, {"shape", "columns"}};
    args.update(extra);
    auto value = bridge_.select(args);
    auto text = bridge_.select_text(args);
    EXPECT_EQ(value.ok(), text.ok());
    return text.ok() ? std::string("<ok>") : text.error().message;
  };
  // 65 names is one more than the limit of 64. They are all the same name, so repeats count
  // towards the limit.
  json many = json::array();
  for (int i = 0; i < 65; ++i) many.push_back("at");
  // Arguments are checked in the order shape, times, steps, so a request wrong in both of the last
  // two is answered about `times`. Names are compared with case, which is why "At" does not match
  // the column at. Empty or null options count as absent and go with any shape.
  const std::vector<std::pair<json, std::string>> cases = {
      {{{"times", "at"}}, "invalid args for command select: `times` must be a list of column names"},
      {{{"times", {"at", 1}}}, "invalid args for command select: `times` must be a list of column names"},
      {{{"times", many}}, "invalid args for command select: `times` names more than 64 columns"},
      {{{"times", {"at"}}, {"shape", "arrays"}},
       "invalid args for command select: `times` needs \"shape\": \"columns\""},
      {{{"times", {"at"}}, {"shape", nullptr}},
       "invalid args for command select: `times` needs \"shape\": \"columns\""},
      {{{"times", {"at", "At"}}}, "the time column \"At\" is not among the columns the query returns"},
      {{{"times", {"at"}}, {"query", "UPDATE t SET num = 1 WHERE 0"}},
       "the time column \"at\" is not among the columns the query returns"},
      {{{"steps", true}}, "invalid args for command select: `steps` needs time columns named in `times`"},
      {{{"steps", true}, {"times", json::array()}},
       "invalid args for command select: `steps` needs time columns named in `times`"},
      {{{"steps", 1}, {"times", {"at"}}}, "invalid args for command select: `steps` must be true or false"},
      {{{"steps", "true"}, {"times", {"at"}}},
       "invalid args for command select: `steps` must be true or false"},
      {{{"steps", true}, {"times", {"at"}}, {"shape", "arrays"}},
       "invalid args for command select: `times` needs \"shape\": \"columns\""},
      {{{"times", {"at"}}}, "<ok>"},
      {{{"times", {"at"}}, {"steps", true}}, "<ok>"},
      {{{"steps", false}}, "<ok>"},
      {{{"steps", nullptr}, {"times", {"at"}}}, "<ok>"},
      {{{"times", json::array()}, {"shape", nullptr}}, "<ok>"},
      {{{"times", nullptr}, {"shape", "arrays"}}, "<ok>"},
  };
  for (const auto& [extra, expected] : cases) EXPECT_EQ(refusal(extra), expected) << extra.dump();
}

// A query, its bound values and the single row it must return.
struct PlaceholderCase {
  const char* query;
  json values;
  json expected_row;
};

// $N and ?N pick the value by number and may repeat or skip, while a plain ? takes the next one. A
// number past the end of the list reads as NULL, and one too large for an integer must do the same
// instead of overflowing onto a real value.
TEST_F(SqlBridgeTest, PlaceholdersBindByNumberOrInOrder) {
  const std::vector<PlaceholderCase> cases = {
      {"SELECT $2 AS a, $1 AS b", json::array({"x", "y"}), {{"a", "y"}, {"b", "x"}}},
      {"SELECT $1 AS a, $1 AS b", json::array({"x"}), {{"a", "x"}, {"b", "x"}}},
      {"SELECT $1 AS a, $3 AS b", json::array({"x"}), {{"a", "x"}, {"b", nullptr}}},
      {"SELECT ? AS a, ? AS b", json::array({"x", "y"}), {{"a", "x"}, {"b", "y"}}},
      {"SELECT ?2 AS a", json::array({"x", "y"}), {{"a", "y"}}},
      {"SELECT $99999999999999999999999 AS a", json::array({"x"}), {{"a", nullptr}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const json rows = select_ok(c.query, c.values);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.expected_row);
  }
  // A missing or null list binds nothing.
  auto no_values = bridge_.select({{"db", kDb}, {"query", "SELECT $1 AS a"}});
  ASSERT_TRUE(no_values.ok());
  EXPECT_EQ((*no_values)[0]["a"], nullptr);
}

TEST_F(SqlBridgeTest, CachedStatementKeepsNoValueFromAnEarlierRun) {
  // Binds both parameters first, so that y is there to be left behind in a cached statement.
  EXPECT_EQ(select_ok("SELECT $1 AS a, $2 AS b", json::array({"x", "y"}))[0], json({{"a", "x"}, {"b", "y"}}));
  // Same text, so the same prepared statement on whichever connection ran it.
  for (int i = 0; i < 8; ++i) {
    // Resetting a statement in SQLite keeps its bindings, so unless they are cleared $2 would
    // still read y when only one value is given. Several runs make it likely that the connection
    // that saw y is used again.
    EXPECT_EQ(select_ok("SELECT $1 AS a, $2 AS b", json::array({"z"}))[0],
              json({{"a", "z"}, {"b", nullptr}}));
  }
}

// Holds the whole argument object, so that a case can leave out a key or not be an object at all.
struct ErrorCase {
  const char* name;
  json args;
  std::string expected;
};

// Compares whole messages, since they are what the page sees. The codes are SQLite's extended
// ones: 1299 is 19 + 5 * 256, a constraint failure of the NOT NULL kind. The table expenses is not
// created here, so that case also shows that the schema migrations ran.
TEST_F(SqlBridgeTest, FailuresAnswerWithTheirText) {
  const std::vector<ErrorCase> cases = {
      {"named $ parameter",
       {{"db", kDb}, {"query", "SELECT $abc"}, {"values", {1}}},
       "parameters with non-integer names are not currently supported: $abc"},
      {"$0",
       {{"db", kDb}, {"query", "SELECT $0"}, {"values", {1}}},
       "parameters with non-integer names are not currently supported: $0"},
      {"colon parameter",
       {{"db", kDb}, {"query", "SELECT :name"}, {"values", {1}}},
       "unsupported SQL parameter format: :name"},
      {"at parameter",
       {{"db", kDb}, {"query", "SELECT @who"}, {"values", {1}}},
       "unsupported SQL parameter format: @who"},
      {"syntax error",
       {{"db", kDb}, {"query", "SELEC 1"}, {"values", json::array()}},
       "error returned from database: (code: 1) near \"SELEC\": syntax error"},
      {"missing table",
       {{"db", kDb}, {"query", "SELECT * FROM nowhere"}},
       "error returned from database: (code: 1) no such table: nowhere"},
      {"not null",
       {{"db", kDb}, {"query", "INSERT INTO expenses (category) VALUES ('x')"}},
       "error returned from database: (code: 1299) NOT NULL constraint failed: expenses.description"},
      {"unknown database",
       {{"db", "sqlite:other.db"}, {"query", "SELECT 1"}},
       "database sqlite:other.db not loaded"},
      {"missing query", {{"db", kDb}}, "invalid args for command select: missing `query`"},
      {"values not a list",
       {{"db", kDb}, {"query", "SELECT 1"}, {"values", "x"}},
       "invalid args for command select: `values` must be a list"},
      {"args not an object", json::array(), "invalid args for command select: missing `db`"},
      {"NUL inside the query",
       {{"db", kDb}, {"query", std::string("SELECT 1;\0DELETE FROM t", 24)}},
       "invalid args for command select: `query` contains a NUL character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(error_of(bridge_.select(c.args)), c.expected);
  }
  ASSERT_TRUE(execute("INSERT INTO t (tag) VALUES ('same')").ok());
  // 2067 is 19 + 8 * 256, the UNIQUE kind of constraint failure. The first insert has to succeed
  // for the second to clash with it.
  EXPECT_EQ(error_of(execute("INSERT INTO t (tag) VALUES ('same')")),
            "error returned from database: (code: 2067) UNIQUE constraint failed: t.tag");
}

// A name may hold only letters, digits, "_", "-" and ".", and may not start with a dot. This rules
// out parent folders, absolute paths and subfolders, as well as ":memory:", because of its colons.
TEST_F(SqlBridgeTest, LoadAcceptsOnlyAPlainFileNameInTheDataFolder) {
  for (const char* address :
       {"sqlite:", "sqlite:../escape.db", "sqlite:/tmp/abs.db", "sqlite:sub/x.db", "sqlite:.hidden",
        "mysql://localhost/x", "korvinel_pos.db", "sqlite::memory:"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(error_of(bridge_.load({{"db", address}})), std::string("invalid connection url: ") + address);
  }
  // A refusal must come before anything is created, so the escaping path is also checked on disk.
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "escape.db"));
  EXPECT_EQ(error_of(bridge_.load({{"db", 5}})), "invalid args for command load: `db` must be a string");

  // Another plain name is its own file, without the schema migrations.
  auto other = bridge_.load({{"db", "sqlite:scratch.db"}});
  ASSERT_TRUE(other.ok()) << error_of(other);
  // load answers with the address it was given, which is what later commands pass as "db".
  EXPECT_EQ(*other, "sqlite:scratch.db");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "scratch.db"));
}

TEST_F(SqlBridgeTest, MultiStatementExecuteCountsEveryStatement) {
  // $N is looked up in the whole list by each statement, so the last insert reads "a" again
  // through $1.
  auto written = execute(
      "INSERT INTO t (txt) VALUES ($1); INSERT INTO t (txt) VALUES ($2); SELECT 1; "
      "UPDATE t SET num = 7; CREATE TABLE u (x); INSERT INTO u VALUES ($1);",
      json::array({"a", "b"}));
  ASSERT_TRUE(written.ok()) << error_of(written);
  EXPECT_EQ((*written)[0], 5);  // 2 inserts + 2 updated + 1 insert; the SELECT and CREATE add nothing
  EXPECT_EQ((*written)[1], 1);  // rowid of the last insert (first row of u)
  EXPECT_EQ(select_ok("SELECT x FROM u")[0]["x"], "a");

  auto single = execute("INSERT INTO t (txt) VALUES ('c')");
  ASSERT_TRUE(single.ok());
  // One row was inserted, and it is the third row of t, so its rowid is 3: the id belongs to this
  // query and not to the insert into u before it.
  EXPECT_EQ(*single, json::array({1, 3}));
  // A query of several ? statements takes the values in order across them.
  ASSERT_TRUE(execute("INSERT INTO u VALUES (?); INSERT INTO u VALUES (?)", json::array({"p", "q"})).ok());
  // Skips the row that the longer query put into u, leaving the two from the ? statements. With
  // in-order values the second ? must get q, not p again.
  EXPECT_EQ(select_ok("SELECT x FROM u WHERE rowid > 1 ORDER BY rowid"),
            json::parse(R"([{"x":"p"},{"x":"q"}])"));
}

TEST_F(SqlBridgeTest, FailedTransactionQueryLeavesNothingAndNoLock) {
  // The third insert repeats 'one' and fails before COMMIT is reached, so the connection is left
  // inside a transaction that has to be rolled back before it can be used again.
  auto failed = execute(
      "BEGIN; INSERT INTO t (tag) VALUES ('one'); INSERT INTO t (tag) VALUES ('two'); "
      "INSERT INTO t (tag) VALUES ('one'); COMMIT;");
  EXPECT_EQ(error_of(failed), "error returned from database: (code: 2067) UNIQUE constraint failed: t.tag");
  EXPECT_EQ(select_ok("SELECT COUNT(*) AS c FROM t")[0]["c"], 0);

  // A binding error halfway is rolled back the same way.
  EXPECT_EQ(error_of(execute("BEGIN; INSERT INTO t (tag) VALUES ('one'); SELECT :bad; COMMIT;", {1})),
            "unsupported SQL parameter format: :bad");

  // A query that forgets its COMMIT must not keep the write lock on a
  // pooled connection.
  EXPECT_EQ(
      error_of(execute("BEGIN; INSERT INTO t (tag) VALUES ('open')")),
      "the query left a transaction open; it was rolled back (end a BEGIN with COMMIT in the same query)");
  // An open transaction is an error and its insert is undone, so 'open' must not be counted.
  EXPECT_EQ(select_ok("SELECT COUNT(*) AS c FROM t")[0]["c"], 0);

  // Every connection of the pool can still write at once.
  std::vector<std::thread> writers;
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i) {
    // i is captured by value because the loop changes it while the threads run. More writers than
    // connections make it likely that each connection gets a turn, including any that held a
    // failed transaction.
    writers.emplace_back([&, i] {
      if (execute("INSERT INTO t (tag) VALUES ($1)", json::array({"w" + std::to_string(i)})).ok()) ++ok;
    });
  }
  for (auto& w : writers) w.join();
  EXPECT_EQ(ok.load(), 8);

  ASSERT_TRUE(
      execute("BEGIN; INSERT INTO t (tag) VALUES ('a'); INSERT INTO t (tag) VALUES ('b'); COMMIT;").ok());
  // The eight rows of the writers and the two just committed; any row from the failed queries
  // would make it more.
  EXPECT_EQ(select_ok("SELECT COUNT(*) AS c FROM t")[0]["c"], 10);
}

// Writers and readers share the pool from 16 threads, more than it has connections, so commands
// have to queue and writes have to wait for each other without failing.
TEST_F(SqlBridgeTest, ParallelCommandsAllComplete) {
  constexpr int kThreads = 16;
  constexpr int kEach = 25;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      for (int k = 0; k < kEach; ++k) {
        // Each thread has its own range of a thousand, so no two values are equal: thread 3 at
        // step 7 writes 3007.
        if (!execute("INSERT INTO t (num) VALUES ($1)", json::array({i * 1000 + k})).ok()) ++failures;
        if (!select("SELECT COUNT(*) AS c FROM t").ok()) ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  // Counting distinct values finds a lost insert, where the total should be 16 * 25 = 400.
  EXPECT_EQ(select_ok("SELECT COUNT(DISTINCT num) AS c FROM t")[0]["c"], kThreads * kEach);
}

TEST_F(SqlBridgeTest, LoadReplacesThePoolAndCloseEndsIt) {
  ASSERT_TRUE(execute("INSERT INTO t (txt) VALUES ('kept')").ok());
  // Commands in flight while the pool is replaced still finish.
  std::thread reader([&] {
    // Each call holds its own shared pointer to the pool it found, so replacing the pool does not
    // destroy it under a running command.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(select("SELECT txt FROM t").ok());
  });
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(bridge_.load({{"db", kDb}}).ok());
  reader.join();
  // Loading again opens the same file and its applied migrations do not touch existing rows.
  EXPECT_EQ(select_ok("SELECT txt FROM t")[0]["txt"], "kept");

  EXPECT_EQ(error_of(bridge_.close({{"db", "sqlite:never.db"}})), "database sqlite:never.db not loaded");
  auto closed = bridge_.close({{"db", kDb}});
  ASSERT_TRUE(closed.ok());
  EXPECT_EQ(*closed, true);
  // A closed address is forgotten, so it answers like one that was never loaded until load is
  // called again.
  EXPECT_EQ(error_of(select("SELECT 1")), "database sqlite:korvinel_pos.db not loaded");

  ASSERT_TRUE(bridge_.load({{"db", kDb}}).ok());
  ASSERT_TRUE(bridge_.load({{"db", "sqlite:second.db"}}).ok());
  EXPECT_EQ(*bridge_.close(json::object()), true);  // no address: every pool
  EXPECT_EQ(error_of(select("SELECT 1")), "database sqlite:korvinel_pos.db not loaded");
  EXPECT_EQ(error_of(bridge_.select({{"db", "sqlite:second.db"}, {"query", "SELECT 1"}})),
            "database sqlite:second.db not loaded");
}

TEST_F(SqlBridgeTest, QueriesStayInsideTheirOwnDatabaseFile) {
  // Lies in the data folder, where the process may write, so if the file is missing at the end it
  // was the refusal that prevented it.
  const auto elsewhere = dir_.path() / "elsewhere.db";
  const std::string path = elsewhere.string();
  struct Refused {
    const char* name;
    std::string query;
    json values;
  };
  // The bound name matters because the path is then not visible in the SQL text. The last case
  // puts the refused statement after an insert, to see that the insert is undone too.
  const std::vector<Refused> cases = {
      {"ATTACH a file", "ATTACH DATABASE '" + path + "' AS other", json::array()},
      {"ATTACH a bound name", "ATTACH DATABASE $1 AS other", json::array({path})},
      {"ATTACH memory", "ATTACH ':memory:' AS scratch", json::array()},
      {"VACUUM INTO a copy", "VACUUM INTO '" + path + "'", json::array()},
      {"DETACH", "DETACH DATABASE main", json::array()},
      {"load an extension", "SELECT load_extension('/tmp/anything.so')", json::array()},
      {"move temporary files", "PRAGMA temp_store_directory = '" + dir_.path().string() + "'", json::array()},
      {"refused inside a transaction",
       "BEGIN; INSERT INTO t (txt) VALUES ('x'); ATTACH '" + path + "' AS other; COMMIT;", json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = error_of(execute(c.query, c.values));
    // The code and the end of the message differ between cases, so only the start and the shared
    // middle part are compared. rfind with position 0 tests for a prefix.
    EXPECT_EQ(error.rfind("error returned from database: (code: ", 0), 0u) << error;
    EXPECT_NE(error.find(") not authorized: a query may not "), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  // The insert ahead of the refused ATTACH must have been rolled back with its transaction.
  EXPECT_EQ(select_ok("SELECT COUNT(*) AS c FROM t")[0]["c"], 0);
  // The database's own upkeep still works.
  EXPECT_TRUE(execute("VACUUM").ok());
}

// A query that never ends on its own.
constexpr const char* kEndless =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) AS c FROM n";

TEST(SqlBridgeLimits, AStatementPastItsTimeLimitIsInterruptedAndThePoolStaysUsable) {
  TempDir dir;
  SqlBridgeOptions options;
  // Short enough for a quick test; queries without an end are sure to reach it.
  options.limits.statement_time = std::chrono::milliseconds(300);
  SqlBridge bridge(dir.path(), {}, options);
  ASSERT_TRUE(bridge.load({{"db", kDb}}).ok());
  const auto run = [&](const std::string& query) { return bridge.select({{"db", kDb}, {"query", query}}); };

  // Every connection of the pool at once, and a write transaction among them.
  std::vector<std::thread> threads;
  // Each thread writes to its own element, so no lock is needed, and join makes the results
  // visible before they are read.
  std::vector<std::string> errors(5);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    threads.emplace_back([&, i] {
      // The first thread runs an endless insert inside a transaction, so an interrupt also has to
      // undo a write and give up the write lock.
      auto r = i == 0
                   ? bridge.execute({{"db", kDb},
                                     {"query", std::string("BEGIN; CREATE TABLE w (x); INSERT INTO w ") +
                                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                   "FROM n) SELECT i FROM n; COMMIT;"}})
                   : run(kEndless);
      errors[i] = r.ok() ? "<ok>" : r.error().message;
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& error : errors) {
    EXPECT_EQ(error,
              "error returned from database: (code: 9) the query ran longer than 300 ms and was stopped");
  }
  // Nothing of the interrupted transaction stays, and no lock is held.
  auto tables = run("SELECT COUNT(*) AS c FROM sqlite_master WHERE name = 'w'");
  ASSERT_TRUE(tables.ok());
  // The CREATE TABLE was part of the interrupted transaction, so the table must be gone.
  EXPECT_EQ((*tables)[0]["c"], 0);
  // Works only if w was rolled back and the write lock is free again.
  EXPECT_TRUE(bridge.execute({{"db", kDb}, {"query", "CREATE TABLE w (x)"}}).ok());
}

TEST(SqlBridgeLimits, StoppingInterruptsRunningStatementsAndFailsTheWaitingOnes) {
  TempDir dir;
  SqlBridge bridge(dir.path(), {});  // the real 30-second limit
  ASSERT_TRUE(bridge.load({{"db", kDb}}).ok());
  // More endless queries than connections: four run, the rest wait.
  std::vector<std::thread> threads;
  std::vector<std::string> errors(7);
  std::atomic<int> started{0};
  for (std::size_t i = 0; i < errors.size(); ++i) {
    threads.emplace_back([&, i] {
      // Counted before the call, so it tells that a thread is about to send its query, not that
      // the query runs. The pause after the wait gives the queries time to reach the pool.
      ++started;
      auto r = bridge.select({{"db", kDb}, {"query", kEndless}});
      errors[i] = r.ok() ? "<ok>" : r.error().message;
    });
  }
  while (started.load() < static_cast<int>(errors.size())) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto stopping = std::chrono::steady_clock::now();
  // Interrupts the running statements and fails the queued ones, so that the threads can be joined
  // and the pools closed without waiting for the time limit.
  bridge.stop_all();
  for (auto& t : threads) t.join();
  bridge.close_all();
  // Two seconds is far below the 30-second limit, so statements that ended only by timing out
  // would fail this.
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(2));
  for (const auto& error : errors) {
    // Which of the two messages a query gets depends on whether it had a connection when the stop
    // came; the test does not fix which thread gets which.
    EXPECT_TRUE(
        error ==
            "error returned from database: (code: 9) the query was stopped because the program is closing" ||
        error ==
            "error returned from database: (code: 9) the query was not run because the program is closing")
        << error;
  }
}

// Uses a connection directly instead of the bridge, since a page query may not set the page limit.
TEST(SqlConnectionErrors, AFullDiskSaysSo) {
  // The file may not grow past its present size (a limit only the host's
  // own SQL may set): the next page a query needs finds the "disk" full.
  TempDir dir;
  auto connection = Connection::open(dir.path() / "full.db");
  ASSERT_TRUE(connection.ok());
  ASSERT_TRUE((*connection)->exec("CREATE TABLE t (txt TEXT)").ok());
  // Counts the pages through a separate connection after the table exists, so the limit set next
  // leaves no room beyond what the file already uses.
  const int count = std::stoi(RawDb(dir.path() / "full.db").scalar("PRAGMA page_count"));
  // SQLite keeps this limit for the connection and not in the file, so the insert below has to run
  // on the same connection.
  ASSERT_TRUE((*connection)->exec("PRAGMA max_page_count = " + std::to_string(count)).ok());
  // 100000 characters do not fit into the pages of a database with one empty table, so the insert
  // has to ask for more.
  auto full =
      (*connection)
          ->run("INSERT INTO t (txt) VALUES ($1)", json::array({std::string(100000, 'x')}), RowsAs::none);
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(full.error().message, "error returned from database: (code: 13) The disk is full");
}

TEST(SqlBridgeFolder, CreatesTheDataFolderAndAWalFileWithForeignKeysOn) {
  TempDir dir;
  // Two levels that do not exist yet, so creating only the last folder would not be enough.
  const auto data_dir = dir.path() / "nested" / "com.korvinel.gaming.pos";
  SqlBridge bridge(data_dir, {});
  // preload runs the quick check by default, but skips it for a file that does not exist yet, and
  // sets the write-ahead log instead.
  ASSERT_TRUE(bridge.preload({kDb}).ok());
  ASSERT_TRUE(std::filesystem::exists(data_dir / "korvinel_pos.db"));
  {
    RawDb raw(data_dir / "korvinel_pos.db");
    // The journal mode is stored in the file, so an outside connection can read it.
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
  }
  // Each of the pool's connections is opened so (a page query may not read
  // these pragmas; the host may).
  auto connection = Connection::open(data_dir / "korvinel_pos.db");
  ASSERT_TRUE(connection.ok());
  // Foreign keys and synchronous belong to a connection and not to the file, so they must be read
  // on one opened the way the pool's are. A missing row gives -1, which matches no expected value.
  const auto setting = [&](const char* pragma) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2((*connection)->raw(), pragma, -1, &stmt, nullptr), SQLITE_OK);
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
  };
  EXPECT_EQ(setting("PRAGMA foreign_keys"), 1);
  EXPECT_EQ(setting("PRAGMA synchronous"), 2);  // FULL
  EXPECT_TRUE(bridge
                  .execute({{"db", kDb},
                            {"query",
                             "CREATE TABLE parent (id TEXT PRIMARY KEY); CREATE TABLE "
                             "child (parent_id TEXT REFERENCES parent (id))"}})
                  .ok());
  auto orphan = bridge.execute({{"db", kDb}, {"query", "INSERT INTO child (parent_id) VALUES ('nobody')"}});
  ASSERT_FALSE(orphan.ok());
  // 787 is 19 + 3 * 256, the foreign key kind of constraint failure. SQLite leaves such references
  // unchecked unless the setting is on, so this shows that the pool's connections have it.
  EXPECT_EQ(orphan.error().message,
            "error returned from database: (code: 787) FOREIGN KEY constraint failed");

  // A folder that cannot be made is a clear start failure.
  TempDir blocked;
  // A folder cannot be made below a regular file, which makes creation fail without depending on
  // permissions.
  const auto file_in_the_way = blocked.path() / "file";
  { std::ofstream(file_in_the_way) << "x"; }
  SqlBridge broken(file_in_the_way / "sub", {});
  auto failed = broken.preload({kDb});
  ASSERT_FALSE(failed.ok());
  // preload puts its own prefix with the address in front of the cause, so both parts are looked
  // for.
  EXPECT_NE(failed.error().message.find("SQL bridge"), std::string::npos) << failed.error().message;
  EXPECT_NE(failed.error().message.find("unable to create the data folder"), std::string::npos);
}

}  // namespace
}  // namespace korvinel::sql
