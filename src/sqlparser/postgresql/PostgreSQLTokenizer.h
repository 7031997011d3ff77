// The tokenizer of the PostgreSQL dialect. Its codes and keywords come from PostgreSQL.tokens.
#pragma once

#include "sqlparser/Characters.h"
#include "sqlparser/DParserState.h"
#include "sqlparser/postgresql/PostgreSQLGrammar.h"

namespace QB {

inline constexpr DParserIdCharTable DParserPostgreSQLIsAsciiIdChar = makeIdCharTable("$_");

DParserLexeme DParserPostgreSQLGetToken(const char* text);

} // namespace QB
