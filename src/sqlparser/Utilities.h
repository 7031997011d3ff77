// The context's error record, and the ways from tokens to strings and names. An absent token gives an empty string.
#pragma once

#include "sqlparser/Records.h"

#include <string>

namespace QB {

/// Counts an error and keeps its message, cut to 510 bytes.
[[gnu::format(printf, 2, 3)]] void DParserErrorMsg(DParserContext* context, const char* format, ...);
void DParserSyntaxError(DParserContext* context, DParserToken near);
void DParserErrorClear(DParserContext* context);

std::string DParserGetStringFromToken(DParserToken token);
/// Without its quotes or, if it has none, in the letter case that the dialect folds names to.
std::string DParserGetNameFromToken(const DParserContext* context, DParserToken token);
/// The opening quote as a constant string; null when the token has none.
const char* DParserGetTokenQuote(DParserToken token);
/// Past the opening quote.
const char* DParserGetNameTokenStart(DParserToken token);
const char* DParserGetStringTokenStart(DParserToken token);
std::string DparserCopyNameFromName(const char* name);

/// Joined by single blanks.
std::string DParserGetCombinedTokens(DParserToken a, DParserToken b = {}, DParserToken c = {}, DParserToken d = {});
std::string DParserGetCombinedTokensNoSpaces(DParserToken a, DParserToken b = {}, DParserToken c = {},
                                             DParserToken d = {});
std::string DParserGetCombinedDTokens(const DToken* list);

DParserToken3* DParserPrepareToken3(DParserToken3* group, DParserToken a, DParserToken b = {}, DParserToken c = {},
                                    DParserToken d = {});
DParserToken DParserGetFirstToken3(const DParserToken3* group);
DParserToken DParserGetLastToken3(const DParserToken3* group);

/// Takes one level of quotes off in place and returns the new length; -1 when there are none.
int DParserDequote(char* string);

int DParserStrCmp(const char* a, const char* b);
int DParserStrNCmp(const char* a, const char* b, int length);
int DParserStrICmp(const char* a, const char* b);
int DParserStrNICmp(const char* a, const char* b, int length);
/// Compares whole names by the dialect's rule for letter case.
int DParserNameCmp(const DParserContext* context, const char* a, const char* b);
int DParserNameNCmp(const DParserContext* context, const char* a, const char* b);
/// Whether the token is `word`, in any letter case.
bool DParserIsWord(DParserToken token, std::string_view word);

int DParserIsNaN(double value);
int DParserStrlen30(const char* string);

} // namespace QB
