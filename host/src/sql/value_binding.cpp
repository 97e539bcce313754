/*
 * Carries values between JSON and a SQLite statement in both directions. Going in, each
 * placeholder is resolved to a position in the list, and the element there is bound by its JSON
 * kind. Coming out, the columns of the current row become members of one object, with names and
 * text passed through the UTF-8 repair first. The position for bare placeholders belongs to the
 * caller, so it carries on from one statement to the next.
 */
#include "sql/value_binding.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "sql/sqlite_connection.h"

namespace korvinel::sql {
namespace {

// Parses a run of decimal digits; numbers too large for size_t saturate,
// which simply leaves the placeholder beyond the list (NULL).
bool parse_index(std::string_view digits, std::size_t& out) {
  if (digits.empty()) return false;
  std::size_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    // Leaves room for a last digit of 9, so the step below cannot overflow. Once saturated, the
    // value stays at the maximum through the remaining digits.
    if (value > (std::numeric_limits<std::size_t>::max() - 9) / 10) {
      value = std::numeric_limits<std::size_t>::max();
    } else {
      value = value * 10 + static_cast<std::size_t>(c - '0');
    }
  }
  out = value;
  return true;
}

int bind_one(sqlite3_stmt* stmt, int index, const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return sqlite3_bind_null(stmt, index);
    case nlohmann::json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      // The explicit length keeps NUL bytes inside the text, and SQLITE_TRANSIENT makes SQLite
      // take its own copy.
      return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      // Integers are exact up to 2^53; beyond that they round, so 9007199254740993 binds as
      // 9007199254740992.
      return sqlite3_bind_double(stmt, index, value.get<double>());
    default: {
      // true, false, lists and objects (and binary, which JSON input never
      // produces) are stored as their JSON text.
      std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      // SQLite must copy here, because `text` is gone when this block ends.
      return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

}  // namespace

Result<void> bind_values(sqlite3_stmt* stmt, const nlohmann::json& values, std::size_t& next_positional) {
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* raw_name = sqlite3_bind_parameter_name(stmt, i);
    std::size_t position = 0;  // 0-based index into values
    if (raw_name == nullptr) {
      // Advances even when the list has run out: with two values, a third "?" gets position 2,
      // stays NULL and leaves the counter at 3.
      position = next_positional++;
    } else {
      std::string_view name(raw_name);
      std::size_t number = 0;
      if (name.front() == '$') {
        if (!parse_index(name.substr(1), number) || number == 0) {
          return make_error("parameters with non-integer names are not currently supported: " +
                            std::string(name));
        }
      } else if (name.front() == '?') {
        // SQLite only names "?NNN" with NNN >= 1.
        if (!parse_index(name.substr(1), number) || number == 0) {
          return make_error("unsupported SQL parameter format: " + std::string(name));
        }
      } else {
        return make_error("unsupported SQL parameter format: " + std::string(name));
      }
      // Zero was refused above, so this cannot wrap; "$2" gives position 1.
      position = number - 1;
    }
    // Nothing is bound here, so the statement must arrive without bindings from an earlier run;
    // sqlite3_reset alone would keep those.
    if (position >= values.size()) continue;  // stays NULL
    if (bind_one(stmt, i, values[position]) != SQLITE_OK) return database_error(sqlite3_db_handle(stmt));
  }
  return {};
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    // A length of 0 marks a byte that cannot start a sequence: a stray continuation byte, 0xC0,
    // 0xC1, or 0xF5 and above. `min` is the smallest code point that needs the chosen length.
    std::size_t len = 0;
    std::uint32_t min = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      min = 0x10000;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end is not read
    // past.
    bool good = len != 0 && i + len <= n;
    std::uint32_t cp = 0;
    if (good) {
      // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
      cp = c & (0x7F >> len);
      for (std::size_t k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
          good = false;
          break;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
      }
    }
    // Refuses overlong forms, values past U+10FFFF and surrogates: E0 80 AF decodes to 0x2F, below
    // the 0x800 that three bytes require.
    if (good && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
    if (good) {
      out.append(bytes.substr(i, len));
      i += len;
    } else {
      out.append("\xEF\xBF\xBD");
      // Skips one byte only, so a valid character right after a broken sequence survives: E2 41
      // becomes U+FFFD and "A".
      ++i;
    }
  }
  return out;
}

// The statement must be standing on a row, that is, its last step returned SQLITE_ROW.
nlohmann::json decode_row(sqlite3_stmt* stmt) {
  nlohmann::json row = nlohmann::json::object();
  const int columns = sqlite3_column_count(stmt);
  for (int i = 0; i < columns; ++i) {
    const char* raw_name = sqlite3_column_name(stmt, i);
    std::string name = raw_name == nullptr ? std::string() : to_valid_utf8(raw_name);
    nlohmann::json value;
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER:
        value = static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
        break;
      case SQLITE_FLOAT:
        value = sqlite3_column_double(stmt, i);
        break;
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // Asked after sqlite3_column_text, so that it counts the bytes of the UTF-8 form just
        // fetched.
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
        value = to_valid_utf8(std::string_view(text == nullptr ? "" : text, text == nullptr ? 0 : size));
        break;
      }
      case SQLITE_BLOB: {
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
        const int size = sqlite3_column_bytes(stmt, i);
        value = nlohmann::json::array();
        // An empty blob may come with a null pointer, but its size is 0, so nothing is read and
        // the list stays empty.
        for (int b = 0; b < size; ++b) value.push_back(static_cast<unsigned>(data[b]));
        break;
      }
      default:
        value = nullptr;
        break;
    }
    row[name] = std::move(value);
  }
  return row;
}

}  // namespace korvinel::sql
