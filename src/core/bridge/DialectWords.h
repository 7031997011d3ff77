// The words that a grammar reads as names although its server does not.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <string_view>

namespace QB::QBQueryParser_Private {

/// Whether the word, unquoted, is a value such as CURRENT_USER or ROWNUM. Few are that after a qualifier too.
bool isValueWord(std::string_view word, DatabaseType type, bool isQualified);

/// Whether the word is an operator before a name, so that `BINARY a` is no column with an alias.
bool isPrefixWord(std::string_view word, DatabaseType type);

/// Whether the word after `previous` is the end of an expression and no alias: `INTERVAL '1' DAY`, `a IS NFC
/// NORMALIZED`.
bool isSuffixWord(std::string_view previous, std::string_view word, DatabaseType type);

/// Whether the server finds the table by a rule of its own, so that the current schema must not be put before it.
bool livesOutsideSchemas(std::string_view table, DatabaseType type);

} // namespace QB::QBQueryParser_Private
