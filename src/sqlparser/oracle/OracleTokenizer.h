// The tokenizer of the Oracle dialect. Its codes and keywords come from Oracle.tokens.
#pragma once

#include "sqlparser/Characters.h"
#include "sqlparser/DParserState.h"
#include "sqlparser/oracle/OracleGrammar.h"

namespace QB {

inline constexpr DParserIdCharTable DParserOracleIsAsciiIdChar = makeIdCharTable("#$_");

DParserLexeme DParserOracleGetToken(const char* text);

} // namespace QB
