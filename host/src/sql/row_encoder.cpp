#include "sql/row_encoder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "sql/value_binding.h"

namespace korvinel::sql {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t valid_sequence_length(const unsigned char* s, std::size_t i, std::size_t n) {
  const unsigned char c = s[i];
  std::size_t len = 0;
  std::uint32_t min = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > n) return 0;
  std::uint32_t cp = c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

void append_escaped_ascii(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out.append("\\\"");
      break;
    case '\\':
      out.append("\\\\");
      break;
    case '\b':
      out.append("\\b");
      break;
    case '\f':
      out.append("\\f");
      break;
    case '\n':
      out.append("\\n");
      break;
    case '\r':
      out.append("\\r");
      break;
    case '\t':
      out.append("\\t");
      break;
    default: {
      const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(escaped, sizeof escaped);
      break;
    }
  }
}

// Whether any of the eight bytes of `word` needs more than copying into a
// JSON string: a control character, a quote, a backslash or a byte above
// ASCII. Each test is exact for the word as a whole: a byte below the bound
// (or equal to the one looked for) sets its top bit, and bytes that pass
// cause no borrow.
constexpr bool needs_care(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const auto below = [](std::uint64_t v, std::uint64_t bound) { return (v - kOnes * bound) & ~v; };
  return ((word | below(word, 0x20) | below(word ^ (kOnes * '"'), 1) | below(word ^ (kOnes * '\\'), 1)) &
          kHighs) != 0;
}

constexpr bool plain_byte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

void append_int(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

}  // namespace

void append_json_string(std::string& out, std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  out.push_back('"');
  std::size_t i = 0;
  while (i < n) {
    // Copy a run of bytes that need nothing done in one append.
    std::size_t run = i;
    for (std::uint64_t word = 0; run + sizeof word <= n; run += sizeof word) {
      std::memcpy(&word, s + run, sizeof word);
      if (needs_care(word)) break;
    }
    while (run < n && plain_byte(s[run])) ++run;
    if (run > i) {
      out.append(bytes.data() + i, run - i);
      i = run;
      continue;
    }
    const unsigned char c = s[i];
    if (c < 0x80) {
      append_escaped_ascii(out, c);
      ++i;
    } else if (const std::size_t len = valid_sequence_length(s, i, n); len != 0) {
      out.append(bytes.data() + i, len);
      i += len;
    } else {
      out.append("\xEF\xBF\xBD");
      ++i;
    }
  }
  out.push_back('"');
}

void append_json_double(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
  // Keep a real looking like one ("150.0", not "150").
  if (std::all_of(buffer, end, [](char c) { return c == '-' || (c >= '0' && c <= '9'); })) out.append(".0");
}

RowEncoder::RowEncoder(sqlite3_stmt* stmt) : stmt_(stmt) {
  // Keys in byte order of the repaired names, the last column of a name
  // winning, as in a JSON object.
  std::map<std::string, int> last_of;
  const int columns = sqlite3_column_count(stmt);
  for (int i = 0; i < columns; ++i) {
    const char* raw_name = sqlite3_column_name(stmt, i);
    last_of[raw_name == nullptr ? std::string() : to_valid_utf8(raw_name)] = i;
  }
  keys_.reserve(last_of.size());
  for (const auto& [name, column] : last_of) {
    Key key{keys_.empty() ? std::string() : std::string(","), column};
    append_json_string(key.prefix, name);
    key.prefix.push_back(':');
    keys_.push_back(std::move(key));
  }
}

void RowEncoder::append_row(std::string& out) const {
  out.push_back('{');
  for (const Key& key : keys_) {
    out.append(key.prefix);
    append_value(out, key.column);
  }
  out.push_back('}');
}

int RowEncoder::prepare_count(sqlite3_stmt* stmt) {
  return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

void RowEncoder::append_values(std::string& out, sqlite3_stmt* stmt) {
  const int columns = sqlite3_column_count(stmt);
  out.push_back('[');
  for (int i = 0; i < columns; ++i) {
    if (i != 0) out.push_back(',');
    append_value(out, stmt, i);
  }
  out.push_back(']');
}

void RowEncoder::append_column_names(std::string& out, sqlite3_stmt* stmt) {
  const int columns = sqlite3_column_count(stmt);
  out.push_back('[');
  for (int i = 0; i < columns; ++i) {
    if (i != 0) out.push_back(',');
    const char* name = sqlite3_column_name(stmt, i);
    append_json_string(out, name == nullptr ? std::string_view() : std::string_view(name));
  }
  out.push_back(']');
}

StoredValue StoredValue::of(sqlite3_stmt* stmt, int column) {
  // The value object of the column, read with the value functions: each
  // column function would find it again and check for a failed allocation on
  // every call. A connection runs on one thread at a time (opened without
  // SQLite's mutexes), so reading it directly is safe.
  sqlite3_value* cell = sqlite3_column_value(stmt, column);
  StoredValue value;
  value.type = sqlite3_value_type(cell);
  switch (value.type) {
    case SQLITE_INTEGER:
      value.integer = sqlite3_value_int64(cell);
      break;
    case SQLITE_FLOAT:
      value.real = sqlite3_value_double(cell);
      break;
    case SQLITE_TEXT: {
      // The text first, then its length, as SQLite asks.
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
      const auto size = static_cast<std::size_t>(sqlite3_value_bytes(cell));
      if (text != nullptr) value.bytes = std::string_view(text, size);
      break;
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_value_blob(cell));
      const auto size = static_cast<std::size_t>(sqlite3_value_bytes(cell));
      if (data != nullptr) value.bytes = std::string_view(data, size);
      break;
    }
    default:
      break;
  }
  return value;
}

void append_json_value(std::string& out, const StoredValue& value) {
  switch (value.type) {
    case SQLITE_INTEGER:
      append_int(out, static_cast<std::int64_t>(value.integer));
      break;
    case SQLITE_FLOAT:
      append_json_double(out, value.real);
      break;
    case SQLITE_TEXT:
      append_json_string(out, value.bytes);
      break;
    case SQLITE_BLOB:
      out.push_back('[');
      for (std::size_t b = 0; b < value.bytes.size(); ++b) {
        if (b != 0) out.push_back(',');
        append_int(out, static_cast<unsigned char>(value.bytes[b]));
      }
      out.push_back(']');
      break;
    default:
      out.append("null");
      break;
  }
}

void RowEncoder::append_value(std::string& out, sqlite3_stmt* stmt, int i) {
  append_json_value(out, StoredValue::of(stmt, i));
}

}  // namespace korvinel::sql
