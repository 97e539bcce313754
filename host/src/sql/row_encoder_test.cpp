#include "sql/row_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sql/sqlite_connection.h"
#include "sql/value_binding.h"

namespace korvinel::sql {
namespace {

using nlohmann::json;

struct EncodeCase {
  const char* name;
  std::string sql;                            // one row
  std::function<void(sqlite3_stmt*)> bind{};  // values for its placeholders
  bool digits_may_differ = false;             // holds reals
};

std::string dom_text(const json& row) { return row.dump(-1, ' ', false, json::error_handler_t::replace); }

// Each row must come out of the encoder as the JSON value decode_row gives:
// same keys in the same order, same kinds, same strings, doubles that read
// back bit for bit (their digits may be laid out differently).
TEST(RowEncoder, WritesWhatTheJsonValuesWould) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const auto bind_double = [](double v) { return [v](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, v); }; };
  const auto bind_bytes = [](std::string bytes) {
    return [bytes](sqlite3_stmt* s) {
      sqlite3_bind_text(s, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    };
  };
  const std::vector<EncodeCase> cases = {
      {"later column of a name wins, keys in byte order",
       "SELECT 1 AS b, 2 AS a, 3 AS b, 4 AS B, 5 AS _, 6 AS é"},
      {"odd names", "SELECT 1 AS \"\", 2 AS \"k\"\"ey\", 3 AS \"back\\slash\", 4 AS \"tab\tname\""},
      {"invalid UTF-8 in a name", "SELECT 1 AS \"x\xff\", 2 AS \"x\xef\xbf\xbd\""},
      {"NULL and integers at the limits",
       "SELECT NULL AS n, 0 AS z, 9223372036854775807 AS max, -9223372036854775807 - 1 AS min, -1 AS neg"},
      {"reals",
       "SELECT 0.1 AS a, 1.0 / 3 AS b, 100.0 AS c, 1e15 AS d, 1e16 AS e, 1e21 AS f, 1e-7 AS g, "
       "4.9e-324 AS h, 1.7976931348623157e308 AS i, -2.5 AS j, 123456789012345680000.0 AS k",
       {},
       true},
      {"negative zero", "SELECT ?1 AS v", bind_double(-0.0)},
      {"NaN (stored as NULL)", "SELECT ?1 AS v", bind_double(nan)},
      {"infinities", "SELECT ?1 AS pos, -?1 AS neg", bind_double(inf)},
      {"control characters and escapes",
       "SELECT char(1) || char(8) || char(9) || char(10) || char(12) || char(13) || char(31) || char(127) AS "
       "c, "
       "'say \"hi\" \\ / ok' AS q"},
      {"multi-byte text", "SELECT 'é € 😀 ü' AS t"},
      {"embedded NUL", "SELECT ?1 AS t", bind_bytes(std::string("a\0b", 3))},
      {"invalid UTF-8 is repaired", "SELECT ?1 AS t",
       bind_bytes(
           "ok\xc3 \xe2\x82 \xc0\x80 \xed\xa0\x80 \xf5\x80\x80\x80 \xf4\x90\x80\x80 \xff end \xe2\x82")},
      {"blobs", "SELECT x'' AS empty, x'00ff10' AS bytes, zeroblob(3) AS zeros"},
  };

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
  DatabaseHandle db(raw);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3_stmt* stmt_raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), c.sql.c_str(), -1, &stmt_raw, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.get());
    StatementHandle stmt(stmt_raw);
    if (c.bind) c.bind(stmt.get());
    ASSERT_EQ(sqlite3_step(stmt.get()), SQLITE_ROW);

    const json dom = decode_row(stmt.get());
    std::string fast;
    RowEncoder(stmt.get()).append_row(fast);

    // The array layout: every column in order, each value written as in
    // the object (where a name repeats, the object keeps the last).
    std::string names_text;
    std::string values_text;
    RowEncoder::append_column_names(names_text, stmt.get());
    RowEncoder::append_values(values_text, stmt.get());
    const json names = json::parse(names_text);
    const json values = json::parse(values_text);
    ASSERT_EQ(names.size(), values.size());
    ASSERT_EQ(static_cast<int>(values.size()), sqlite3_column_count(stmt.get()));
    json from_arrays = json::object();
    for (std::size_t i = 0; i < names.size(); ++i) from_arrays[names[i].get<std::string>()] = values[i];
    EXPECT_EQ(dom_text(from_arrays), dom_text(json::parse(fast))) << names_text << " " << values_text;

    // Byte for byte where no real is involved: this also holds the key
    // order, which parsing would hide.
    if (!c.digits_may_differ) {
      EXPECT_EQ(fast, dom_text(dom));
    }
    const json parsed = json::parse(fast);  // throws on text that is not JSON
    EXPECT_EQ(dom_text(parsed), dom_text(dom)) << fast;
    ASSERT_EQ(parsed.size(), dom.size());
    for (auto it = dom.begin(); it != dom.end(); ++it) {
      // NaN and the infinities have no JSON form: both write null.
      if (it->is_number_float() && !std::isfinite(it->get<double>())) continue;
      const json& got = parsed.at(it.key());
      EXPECT_EQ(got.is_number_float(), it->is_number_float()) << it.key() << " in " << fast;
      if (it->is_number_float()) {
        const double want = it->get<double>();
        EXPECT_EQ(got.get<double>(), want) << it.key();
        EXPECT_EQ(std::signbit(got.get<double>()), std::signbit(want)) << it.key();
      }
    }
  }
}

// Text is scanned a word at a time: a byte that needs escaping or checking
// must be found at every place in a word, next to a word's edge or not, and
// in the short tail after the last whole word.
TEST(AppendJsonString, FindsEveryByteThatNeedsCareWhereverItSits) {
  const std::vector<std::string> specials = {
      "\"",       "\\",           "\n",   std::string(1, '\0'), "\x1f", "\x7f", " ",
      "\xc3\xa9", "\xe2\x82\xb9", "\xff", "\xe2\x82",
  };
  for (const std::string& special : specials) {
    for (std::size_t at = 0; at <= 19; ++at) {
      std::string text(19, 'a');
      text.insert(at, special);
      std::string out;
      append_json_string(out, text);
      EXPECT_EQ(out, dom_text(json(to_valid_utf8(text))))
          << "byte " << at << " of " << json(text).dump(-1, ' ', true, json::error_handler_t::replace);
    }
  }
}

TEST(AppendJsonDouble, ShortestRoundTripAndNeverBareDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{150.0, "150.0"}, {-3.0, "-3.0"},      {0.1, "0.1"},          {-0.0, "-0.0"},
               {1e21, "1e+21"},  {2.5e-7, "2.5e-07"}, {std::nan(""), "null"}};
  for (const auto& c : cases) {
    std::string out;
    append_json_double(out, c.value);
    EXPECT_EQ(out, c.text);
  }
  std::string out;
  append_json_double(out, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(out, "null");
}

}  // namespace
}  // namespace korvinel::sql
