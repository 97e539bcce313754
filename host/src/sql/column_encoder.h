// Result rows written as JSON text column by column, for the large reads of
// the page, while a statement is stepped. Any thread (works on the
// statements it is given).
//
// The column layout:
//
//   {"columns": [names], "count": rows, "values": [one entry per column]}
//
// where a column's entry is the list of its values, one per row, or, when
// the column holds few distinct values, {"dict": [distinct values],
// "index": [for each row, the position of its value in "dict"]}, or, when
// every row holds the same value, {"same": value} (never a column with a
// blob: each row gets its own list of bytes). Values are
// written as in the array layout (row_encoder.h), names in statement order,
// duplicates included. A column of a few values repeated on every row (a
// status, a category, a seat) then crosses the bridge once per value rather
// than once per row, and the page builds each distinct value once.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvinel::sql {

class ColumnEncoder {
 public:
  // A column with more distinct values than this is written as a list.
  static constexpr std::size_t kMaxDistinct = 256;

  // Appends the current row of `stmt`. Every row must come from statements
  // with the same number of columns (the first row sets it).
  void add_row(sqlite3_stmt* stmt);

  [[nodiscard]] std::size_t count() const { return count_; }

  // Appends the whole answer; `names_json` is the JSON list of the column
  // names, which also says how many columns there are when no row came.
  void append_answer(std::string& out, std::string_view names_json, std::size_t name_count) const;

 private:
  struct Column {
    // While the column may still be written with a dictionary: each distinct
    // value's position by its stored form (raw_key), the values' JSON in
    // order of first appearance, and each row's position. Stored forms that
    // differ may give the same JSON (two bit patterns of a real that both
    // read as null, bytes that are not UTF-8); such values simply take two
    // places in the dictionary.
    bool dictionary = true;
    std::unordered_map<std::string, std::uint32_t> positions;
    std::vector<std::string> distinct;
    std::vector<std::uint32_t> index;
    // The previous row's stored form and position: a value repeated on
    // consecutive rows is found without the map.
    std::string last_key;
    std::uint32_t last_position = 0;
    bool has_last = false;
    // Once it may not: the values as JSON, comma-separated.
    std::string values;
  };

  // Turns a column's dictionary into its list of values so far.
  static void give_up_dictionary(Column& column);

  // The stored form of column `at`'s value: its type, then its bytes (an
  // integer's or real's eight bytes, a text's bytes). Equal forms are equal
  // values, written the same.
  static void raw_key(std::string& out, sqlite3_stmt* stmt, int at, int type);

  std::vector<Column> columns_;
  std::size_t count_ = 0;
  std::string value_;  // scratch for one value's JSON
  std::string key_;    // scratch for one value's stored form
};

}  // namespace korvinel::sql
