// The tokenizer of the SQL Server dialect. Its codes and keywords come from MSSQL.tokens.
#pragma once

#include "sqlparser/Characters.h"
#include "sqlparser/DParserState.h"
#include "sqlparser/mssql/MSSQLGrammar.h"

namespace QB {

inline constexpr DParserIdCharTable DParserMSSQLIsAsciiIdChar = makeIdCharTable("#$@_");

/// A text in double quotes is a name with `quotedIdentifiers`, and else a string.
DParserLexeme DParserMSSQLGetToken(const char* text, bool quotedIdentifiers);

} // namespace QB
