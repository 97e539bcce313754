// Result rows written straight to JSON text while a statement is stepped,
// with no intermediate JSON values. Any thread (works on the statement it
// is given).
//
// The text is what decode_row (value_binding.h) followed by a dump would
// give, so the page reads the same values either way: keys in byte order,
// a later column of the same name replacing an earlier one, values by
// stored class (NULL -> null, integer -> integer, real -> shortest text that
// reads back as the same double, never bare digits, NaN and infinities ->
// null, text -> string with invalid UTF-8 replaced by U+FFFD, blob -> list
// of bytes).
//
// The array layout writes the same values without their names: the column
// names once, in statement order (every column, duplicates included), and
// each row as a list of values in that order. Large reads use it, since the
// names make up most of an object row's text.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace korvinel::sql {

// One value of the current row of a statement, read from SQLite once: its
// stored class and what that class holds (the text's or blob's bytes stay
// SQLite's, valid until the statement steps or resets).
struct StoredValue {
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string_view bytes;

  static StoredValue of(sqlite3_stmt* stmt, int column);
};

// Appends a stored value as JSON (see above for each class).
void append_json_value(std::string& out, const StoredValue& value);

// Appends `bytes` as a quoted JSON string, escaping as the JSON library
// does and replacing every invalid UTF-8 sequence with U+FFFD.
void append_json_string(std::string& out, std::string_view bytes);

// Appends a double as JSON: the shortest form that round-trips, with ".0"
// added to a whole number; NaN and the infinities as null.
void append_json_double(std::string& out, double value);

class RowEncoder {
 public:
  // Reads the statement's column names once, for every row it produces. A
  // prepared statement may keep its encoder from one run to the next while
  // SQLite has not prepared it again (see prepare_count).
  explicit RowEncoder(sqlite3_stmt* stmt);

  // Appends the current row of the statement as one JSON object.
  void append_row(std::string& out) const;

  // How many times SQLite has prepared `stmt` again since it was made (after
  // a schema change, which may change its columns). An encoder made while
  // this was N still fits the statement while it is N.
  static int prepare_count(sqlite3_stmt* stmt);

  // Appends the current row of `stmt` as a JSON list of its values, in
  // column order.
  static void append_values(std::string& out, sqlite3_stmt* stmt);

  // Appends the statement's column names as a JSON list of strings, in
  // column order.
  static void append_column_names(std::string& out, sqlite3_stmt* stmt);

  // Appends one value of the current row of `stmt` as JSON.
  static void append_value(std::string& out, sqlite3_stmt* stmt, int column);

 private:
  void append_value(std::string& out, int column) const { append_value(out, stmt_, column); }

  struct Key {
    std::string prefix;  // "\"name\":" (or ",\"name\":" after the first)
    int column;          // the last column of that name
  };
  sqlite3_stmt* stmt_;
  std::vector<Key> keys_;
};

}  // namespace korvinel::sql
