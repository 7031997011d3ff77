// Binds the PostgreSQL tokenizer and grammar to a context, and collects the routines that its text defines.
#pragma once

#include "sqlparser/DParserRoutines.h"
#include "sqlparser/DParserState.h"

#include <memory>

namespace QB {

struct DParserPostgreSQLState final : DParserState {
    explicit DParserPostgreSQLState(DParserContext* context);

    DParserLexeme scan(const char* text, bool& inExecutableComment) const override;

    DParserRoutines routines;
};

std::unique_ptr<DParserState> DParserPostgreSQLAlloc(DParserContext* context);

// The object is named `name` or `name.second`.

/// One without a return type counts as a procedure. Its offsets count from the start of the text.
void DParserPostgreSQLCreateFunc(DParserPostgreSQLState& state, DParserToken name, DParserToken second,
                                 DParserToken parameters, DParserToken returnType);
/// Its offsets count from `create`.
void DParserPostgreSQLCreateStoredProg(DParserPostgreSQLState& state, DRoutineKind kind, DParserToken create,
                                       DParserToken name, DParserToken second);
void DParserPostgreSQLAddFuncParam(DParserPostgreSQLState& state, const DToken* list);

} // namespace QB
