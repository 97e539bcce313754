// How the page's values are bound to a statement's placeholders and how a
// result row comes back. Any thread (works on the statement it is given).
//
// Binding: "$N" takes the N-th value (1-based) wherever it appears; a bare
// "?" takes the next value in order, counted across the statements of one
// query; "?N" is SQLite's own numbered form and binds like "$N". A number
// past the end of the list leaves the placeholder NULL. Other "$" names and
// any ":name" or "@name" fail. Values bind by JSON kind: null as NULL, text
// as TEXT, every number as a 64-bit float, and true/false/lists/objects as
// their JSON text.
//
// Decoding follows the class of the value actually stored: NULL -> null,
// integer -> integer, real -> number, text -> text (invalid UTF-8 replaced
// by U+FFFD), blob -> list of bytes. A later column of the same name
// replaces an earlier one.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/result.h"

namespace korvinel::sql {

// `values` must be an array. `next_positional` is the 0-based index of the
// value the next bare "?" takes; it advances past each one bound.
Result<void> bind_values(sqlite3_stmt* stmt, const nlohmann::json& values, std::size_t& next_positional);

nlohmann::json decode_row(sqlite3_stmt* stmt);

// Replaces every invalid UTF-8 sequence with U+FFFD so the text can always
// be written as JSON.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace korvinel::sql
