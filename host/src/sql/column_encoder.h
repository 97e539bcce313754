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
//
// Times as numbers: columns named as time columns (set_time_columns) send
// each text in the page's own time form ("2024-02-29T13:05:09.250Z", see
// utc_time_text.h) as its milliseconds since the epoch, a JSON integer, and
// every other value as above (other texts as strings, NULL as null). Such a
// column is listed in the answer's "times", the positions of the columns
// sent so: {"columns": ..., "count": ..., "values": ..., "times": [2, 5]}.
// A number in a listed column is therefore always a converted time. So that
// it cannot be mistaken for a stored number, a time column is listed (and
// converted) only when every value it holds is text or NULL; one that holds
// an integer, real or blob anywhere goes exactly as any other column. The
// conversion works on the values' JSON, so it composes with the list, the
// dictionary and the one-value forms alike. Unless time columns were set,
// the answer has no "times" at all.
//
// Time steps: asked for with the time columns (set_time_columns), a listed
// time column that goes as a list gives each converted time as its
// difference from the converted time above it in the column (the first
// from 0); its other texts and NULLs stay as they are and are skipped over.
// A listed column written as a dictionary or as one value keeps whole
// milliseconds. The answer then says "steps": true. Times of one read lie
// close together, so a step is some seven digits where a time is thirteen.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sql/row_encoder.h"

namespace korvinel::sql {

class ColumnEncoder {
 public:
  // A column with more distinct values than this is written as a list.
  static constexpr std::size_t kMaxDistinct = 256;
  static_assert(kMaxDistinct <= 256, "a row's position in the dictionary is kept in one byte");

  // Appends the current row of `stmt`. Every row must come from statements
  // with the same number of columns (the first row sets it).
  void add_row(sqlite3_stmt* stmt);

  // Which columns, by position, to send as times (see above), and whether
  // as steps; before the first row. Once called, the answer carries
  // "times", empty when no column qualifies (and "steps" when asked).
  void set_time_columns(std::vector<bool> time_columns, bool steps = false);

  [[nodiscard]] std::size_t count() const { return count_; }

  // Appends the whole answer; `names_json` is the JSON list of the column
  // names, which also says how many columns there are when no row came.
  void append_answer(std::string& out, std::string_view names_json, std::size_t name_count) const;

 private:
  // Texts kept end to end in one buffer, so that adding one allocates
  // nothing once the buffer has grown.
  struct PackedTexts {
    std::string bytes;
    std::vector<std::size_t> ends;

    [[nodiscard]] std::size_t size() const { return ends.size(); }
    [[nodiscard]] std::string_view operator[](std::size_t at) const {
      const std::size_t start = at == 0 ? 0 : ends[at - 1];
      return std::string_view(bytes).substr(start, ends[at] - start);
    }
    void push_back(std::string_view text) {
      bytes.append(text);
      ends.push_back(bytes.size());
    }
  };

  struct Column {
    // While the column may still be written with a dictionary: the distinct
    // values' stored forms (raw_key) and JSON in order of first appearance,
    // a table finding a value's position by its stored form, and each row's
    // position. Stored forms that differ may give the same JSON (two bit
    // patterns of a real that both read as null, bytes that are not UTF-8);
    // such values simply take two places in the dictionary.
    bool dictionary = true;
    PackedTexts keys;
    PackedTexts distinct;
    // Open addressing over the stored forms' hashes: a position plus one, or
    // 0 for a free slot. Twice as many slots as the dictionary may hold.
    std::vector<std::uint32_t> slots;
    std::vector<std::uint8_t> index;  // positions fit a byte (kMaxDistinct)
    // The previous row's position: a value repeated on consecutive rows is
    // found without the table.
    std::uint32_t last_position = 0;
    bool has_last = false;
    // Once it may not: the values as JSON, comma-separated.
    std::string values;
    // A time column: whether every value so far is text or NULL, and, once
    // written as a list, where each row's value ends in `values`.
    bool time = false;
    bool only_text = true;
    std::vector<std::uint32_t> ends;
  };

  // Whether column `column` goes with its times as numbers.
  [[nodiscard]] static bool sends_times(const Column& column) { return column.time && column.only_text; }

  // Appends one value's JSON, a canonical time text as its number when
  // `as_time`.
  static void append_cell(std::string& out, std::string_view json, bool as_time);
  // The same for a listed time column written as a list: with `steps`, a
  // converted time as its difference from `previous`, the time before it,
  // which it then becomes.
  static void append_list_time(std::string& out, std::string_view json, bool steps, std::int64_t& previous);

  // Turns a column's dictionary into its list of values so far.
  static void give_up_dictionary(Column& column);

  // The slot of `key` in the column's table: the one holding it, or the free
  // one where it would go.
  static std::uint32_t& slot_of(Column& column, std::string_view key);

  // The stored form of a value: its type, then its bytes (an
  // integer's or real's eight bytes, a text's bytes). Equal forms are equal
  // values, written the same.
  static void raw_key(std::string& out, const StoredValue& value);
  // Whether `value` has the stored form `key`, without making it.
  static bool same_as_key(std::string_view key, const StoredValue& value);

  std::vector<Column> columns_;
  std::vector<bool> time_columns_;
  bool times_asked_ = false;
  bool time_steps_ = false;
  std::size_t count_ = 0;
  std::string value_;  // scratch for one value's JSON
  std::string key_;    // scratch for one value's stored form
};

}  // namespace korvinel::sql
