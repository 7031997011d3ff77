// The tokenizer of the SQLite dialect. Its codes and keywords come from SQLite.tokens.
#pragma once

#include "sqlparser/Characters.h"
#include "sqlparser/DParserState.h"
#include "sqlparser/sqlite/SQLiteGrammar.h"

namespace QB {

inline constexpr DParserIdCharTable DParserSQLiteIsAsciiIdChar = makeIdCharTable("$_");

DParserLexeme DParserSQLiteGetToken(const char* text);

} // namespace QB
