/*
 * Collects result rows column by column and writes them out as one JSON answer. Each column starts
 * as a dictionary of distinct values plus one position per row, and falls back for good to a plain
 * comma-separated list when a blob or too many distinct values turn up. The final form is chosen
 * only when the answer is written, from the row and distinct counts. Time texts are stored like
 * other texts and become numbers at that point, because a later row can still disqualify the
 * column. Time columns must be named before the first row is added.
 */
#include "sql/column_encoder.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <optional>

#include "sql/row_encoder.h"
#include "sql/utc_time_text.h"

namespace korvinel::sql {

namespace {

void append_position(std::string& out, std::uint32_t position) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, position).ptr;
  out.append(digits, end);
}

// Appends a dictionary's positions (below 256), comma-separated, written
// in place: a dictionary column has one per row.
void append_positions(std::string& out, const std::vector<std::uint8_t>& index) {
  const std::size_t start = out.size();
  // The buffer is sized for the worst case, then cut to what was written. Positions 7, 42 and 200
  // reserve 12 bytes and use 8, for "7,42,200".
  out.resize(start + 4 * index.size());  // three digits and a comma at most
  char* at = out.data() + start;
  for (std::size_t r = 0; r < index.size(); ++r) {
    if (r != 0) *at++ = ',';
    const unsigned position = index[r];
    if (position >= 100) *at++ = static_cast<char>('0' + position / 100);
    // The test looks at the whole position, not the tens digit, so the middle zero of 105 is kept.
    if (position >= 10) *at++ = static_cast<char>('0' + position / 10 % 10);
    *at++ = static_cast<char>('0' + position % 10);
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

void append_integer(std::string& out, std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

void ColumnEncoder::set_time_columns(std::vector<bool> time_columns, bool steps) {
  time_columns_ = std::move(time_columns);
  times_asked_ = true;
  time_steps_ = steps;
}

namespace {

// The milliseconds of a value's JSON when it is a text in the time form.
// Such a text has nothing to escape: its JSON is the text itself in quotes,
// and no other text's JSON is. (Bytes that are not UTF-8 come out as
// U+FFFD, which is not ASCII.)
std::optional<std::int64_t> time_ms(std::string_view json) {
  // The time form has 24 characters, and the two quotes make 26. This cheap test spares other
  // values the parse.
  if (json.size() != 26 || json.front() != '"' || json.back() != '"') return std::nullopt;
  return canonical_utc_ms(json.substr(1, 24));
}

}  // namespace

void ColumnEncoder::append_cell(std::string& out, std::string_view json, bool as_time) {
  if (const auto ms = as_time ? time_ms(json) : std::nullopt) {
    append_integer(out, *ms);
    return;
  }
  out.append(json);
}

void ColumnEncoder::append_list_time(std::string& out, std::string_view json, bool steps,
                                     std::int64_t& previous) {
  if (!steps) {
    append_cell(out, json, true);
    return;
  }
  // A value that is not a time leaves `previous` alone, so the next step spans it: times 1000,
  // 1250, NULL, 1500 are written as 1000,250,null,250.
  if (const auto ms = time_ms(json)) {
    // Years 0000 to 9999: a difference stays far inside what a double
    // holds exactly.
    append_integer(out, *ms - previous);
    previous = *ms;
    return;
  }
  out.append(json);
}

// Replays the rows so far from their positions into the list form. The row being added is not
// among them, so the caller must append its value afterwards. With no rows yet the list simply
// starts empty. Room for twice the present size is reserved because more rows are likely to
// follow.
void ColumnEncoder::give_up_dictionary(Column& column) {
  std::size_t size = column.index.size();
  for (const std::uint8_t position : column.index) size += column.distinct[position].size();
  column.values.reserve(2 * size);
  if (column.time) column.ends.reserve(2 * column.index.size());
  for (std::size_t r = 0; r < column.index.size(); ++r) {
    if (r != 0) column.values.push_back(',');
    column.values.append(column.distinct[column.index[r]]);
    if (column.time) column.ends.push_back(static_cast<std::uint32_t>(column.values.size()));
  }
  column.dictionary = false;
  column.keys = {};
  column.distinct = {};
  column.slots = {};
  column.index = {};
}

// Probes linearly from the hashed slot, wrapping from 511 to 0. The caller that gets a free slot
// must add the key and the JSON and then store the position plus one, or the table and the lists
// fall out of step. The reference dies when the dictionary is given up.
std::uint32_t& ColumnEncoder::slot_of(Column& column, std::string_view key) {
  constexpr std::size_t kSlots = 2 * kMaxDistinct;
  static_assert((kSlots & (kSlots - 1)) == 0, "the table's size must be a power of two");
  if (column.slots.empty()) column.slots.assign(kSlots, 0);
  std::size_t at = std::hash<std::string_view>{}(key) & (kSlots - 1);
  // At most half the slots are taken, so a free one is always found.
  while (column.slots[at] != 0 && column.keys[column.slots[at] - 1] != key) at = (at + 1) & (kSlots - 1);
  return column.slots[at];
}

void ColumnEncoder::raw_key(std::string& out, const StoredValue& value) {
  out.clear();
  // The type byte keeps an empty text apart from NULL, as neither adds any bytes. A blob would
  // also leave only its type here, so blobs must not be looked up by this key.
  out.push_back(static_cast<char>(value.type));
  switch (value.type) {
    case SQLITE_INTEGER:
      out.append(reinterpret_cast<const char*>(&value.integer), sizeof value.integer);
      break;
    case SQLITE_FLOAT:
      out.append(reinterpret_cast<const char*>(&value.real), sizeof value.real);
      break;
    case SQLITE_TEXT:
      out.append(value.bytes);
      break;
    default:
      break;
  }
}

// Must agree with raw_key byte for byte. Numbers are compared as bytes, not with ==, so 0.0 and
// -0.0 stay distinct, and a NaN equals itself when its bits do.
bool ColumnEncoder::same_as_key(std::string_view key, const StoredValue& value) {
  if (key.empty() || key.front() != static_cast<char>(value.type)) return false;
  const std::string_view bytes = key.substr(1);
  switch (value.type) {
    case SQLITE_INTEGER:
      return bytes.size() == sizeof value.integer &&
             std::memcmp(bytes.data(), &value.integer, sizeof value.integer) == 0;
    case SQLITE_FLOAT:
      return bytes.size() == sizeof value.real &&
             std::memcmp(bytes.data(), &value.real, sizeof value.real) == 0;
    case SQLITE_TEXT:
      return bytes == value.bytes;
    default:
      return bytes.empty();
  }
}

void ColumnEncoder::add_row(sqlite3_stmt* stmt) {
  const auto width = static_cast<std::size_t>(sqlite3_column_count(stmt));
  if (columns_.empty()) {
    columns_.resize(width);
    // The flags are copied when the first row creates the columns; positions beyond the given list
    // are ordinary columns.
    for (std::size_t i = 0; i < width && i < time_columns_.size(); ++i) columns_[i].time = time_columns_[i];
  }
  for (std::size_t i = 0; i < columns_.size() && i < width; ++i) {
    Column& column = columns_[i];
    const StoredValue value = StoredValue::of(stmt, static_cast<int>(i));
    // Updated before the value is stored, and once false it stays false. A column that still
    // qualifies at the end therefore has an entry in `ends` for every row of its list.
    if (column.time && column.only_text)
      column.only_text = value.type == SQLITE_TEXT || value.type == SQLITE_NULL;
    if (!column.dictionary) {
      if (count_ != 0) column.values.push_back(',');
      append_json_value(column.values, value);
      if (sends_times(column)) column.ends.push_back(static_cast<std::uint32_t>(column.values.size()));
      continue;
    }
    if (value.type != SQLITE_BLOB) {
      // Most rows repeat the value above them: that is told from SQLite's
      // own bytes, with no stored form made.
      if (column.has_last && same_as_key(column.keys[column.last_position], value)) {
        column.index.push_back(static_cast<std::uint8_t>(column.last_position));
        continue;
      }
      raw_key(key_, value);
    }
    // For a blob no key was made, and key_ still holds an earlier value, so the table must not be
    // consulted.
    std::uint32_t* slot = value.type == SQLITE_BLOB ? nullptr : &slot_of(column, key_);
    // Too varied, or a blob, whose list of bytes each row must have for
    // itself: a list it is, from here on.
    if (slot == nullptr || (*slot == 0 && column.distinct.size() == kMaxDistinct)) {
      give_up_dictionary(column);
      if (count_ != 0) column.values.push_back(',');
      append_json_value(column.values, value);
      if (sends_times(column)) column.ends.push_back(static_cast<std::uint32_t>(column.values.size()));
      continue;
    }
    if (*slot == 0) {
      // `keys` and `distinct` grow together, so one position serves both. After the push the size
      // equals the new position plus one, which is what a slot stores.
      column.keys.push_back(key_);
      value_.clear();
      append_json_value(value_, value);
      column.distinct.push_back(value_);
      *slot = static_cast<std::uint32_t>(column.distinct.size());
    }
    column.last_position = *slot - 1;
    column.index.push_back(static_cast<std::uint8_t>(column.last_position));
    column.has_last = true;
  }
  // Raised only after the whole row, since the columns use it to tell whether a comma is needed
  // before their value.
  ++count_;
}

void ColumnEncoder::append_answer(std::string& out, std::string_view names_json,
                                  std::size_t name_count) const {
  // An estimate to avoid regrowing the output, with up to four bytes for each dictionary position;
  // it need not be exact.
  std::size_t size = names_json.size() + 64;
  for (const Column& column : columns_) {
    size += column.dictionary ? 4 * column.index.size() : column.values.size() + 2;
    size += column.distinct.bytes.size() + column.distinct.size();
  }
  out.reserve(out.size() + size);
  out.append(R"({"columns":)").append(names_json.empty() ? "[]" : names_json);
  out.append(R"(,"count":)");
  out.append(std::to_string(count_));
  out.append(R"(,"values":[)");
  // Without rows no columns were created, so the name count decides how many empty lists are
  // written.
  const std::size_t width = columns_.empty() ? name_count : columns_.size();
  for (std::size_t i = 0; i < width; ++i) {
    if (i != 0) out.push_back(',');
    if (i >= columns_.size()) {
      out.append("[]");
      continue;
    }
    const Column& column = columns_[i];
    const bool as_time = sends_times(column);
    // Starts again at 0 for each column, so the first step of a list is the full time.
    std::int64_t previous_time = 0;
    // Three distinct values in five rows go as a list, two in four rows as a dictionary. A single
    // row also lands here, so the one-value form below needs at least two rows.
    if (column.dictionary && 2 * column.distinct.size() > count_) {
      // Values that hardly repeat: the list is shorter.
      out.push_back('[');
      for (std::size_t r = 0; r < column.index.size(); ++r) {
        if (r != 0) out.push_back(',');
        const std::string_view value = column.distinct[column.index[r]];
        if (as_time) {
          append_list_time(out, value, time_steps_, previous_time);
        } else {
          out.append(value);
        }
      }
      out.push_back(']');
    } else if (column.dictionary && column.distinct.size() == 1) {
      // One value on every row (a price, a flag, a column never filled).
      out.append(R"({"same":)");
      append_cell(out, column.distinct[0], as_time);
      out.push_back('}');
    } else if (column.dictionary) {
      out.append(R"({"dict":[)");
      for (std::size_t d = 0; d < column.distinct.size(); ++d) {
        if (d != 0) out.push_back(',');
        append_cell(out, column.distinct[d], as_time);
      }
      out.append(R"(],"index":[)");
      append_positions(out, column.index);
      out.append("]}");
    } else if (as_time) {
      out.push_back('[');
      std::size_t start = 0;
      for (std::size_t r = 0; r < column.ends.size(); ++r) {
        // The recorded ends are needed because a text may itself contain commas. For the values
        // "a",null the ends are 3 and 8, so the second value starts at 4 and is four characters
        // long.
        if (r != 0) out.push_back(',');
        append_list_time(out, std::string_view(column.values).substr(start, column.ends[r] - start),
                         time_steps_, previous_time);
        start = column.ends[r] + 1;  // past the comma
      }
      out.push_back(']');
    } else {
      out.push_back('[');
      out.append(column.values).push_back(']');
    }
  }
  out.push_back(']');
  if (times_asked_) {
    out.append(R"(,"times":[)");
    bool first = true;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      // The same test chose the conversion above, so the listed positions match the columns
      // converted. With no rows the list is empty.
      if (!sends_times(columns_[i])) continue;
      if (!first) out.push_back(',');
      append_position(out, static_cast<std::uint32_t>(i));
      first = false;
    }
    out.push_back(']');
    if (time_steps_) out.append(R"(,"steps":true)");
  }
  out.push_back('}');
}

}  // namespace korvinel::sql
