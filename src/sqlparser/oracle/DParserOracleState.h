// Binds the Oracle tokenizer and grammar to a context, and collects the stored programs that its text defines.
#pragma once

#include "sqlparser/DParserRoutines.h"
#include "sqlparser/DParserState.h"

#include <memory>

namespace QB {

struct DParserOracleState final : DParserState {
    explicit DParserOracleState(DParserContext* context);

    DParserLexeme scan(const char* text, bool& inExecutableComment) const override;

    DParserRoutines routines;
};

std::unique_ptr<DParserState> DParserOracleAlloc(DParserContext* context);

/// The program is named `name` or `name.second`. Its offsets count from `create`.
void DParserOracleCreateStoredProg(DParserOracleState& state, DRoutineKind kind, DParserToken create, DParserToken name,
                                   DParserToken second, DParserToken parameters = {}, DParserToken returnType = {});
void DParserOracleAddFuncParam(DParserOracleState& state, const DToken* list);

/// Notes the optimizer hint among the comments after the word SELECT, where alone the server looks for one.
void DParserOracleNoteHint(DParserOracleState& state, DParserToken select);

} // namespace QB
