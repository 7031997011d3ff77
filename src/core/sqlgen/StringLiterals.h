// Between a text and the string literal that stands for it.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace QB {

/// The text as it is written between single quotes.
std::string escapedForLiteral(std::string_view text, DatabaseType type);

/// Whether the dialect writes literals of national characters as N'…'.
bool hasNationalLiterals(DatabaseType type);

/// Whether `sql` begins as such a literal of the dialect.
bool isNationalLiteral(std::string_view sql, DatabaseType type);

/// The text that `sql` stands for, if it is exactly one string literal.
std::optional<std::string> contentOfLiteral(std::string_view sql, DatabaseType type);

} // namespace QB
