// The tokenizer of the MySQL dialect. Its codes and keywords come from MySQL.tokens.
#pragma once

#include "sqlparser/Characters.h"
#include "sqlparser/DParserState.h"
#include "sqlparser/mysql/MySQLGrammar.h"

namespace QB {

inline constexpr DParserIdCharTable DParserMySQLIsAsciiIdChar = makeIdCharTable("$_");

/// The text of a comment that the server runs is read like any other; the caller keeps the flag between calls.
DParserLexeme DParserMySQLGetToken(const char* text, bool& inExecutableComment);

} // namespace QB
