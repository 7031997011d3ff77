/*
 * Connects the Oracle grammar to its tokenizer, records stored programs with their parameters, and
 * finds optimizer hints. Programs and parameters go into the state's routines, while hints are
 * reported to the shared context. Scanning has no use for the executable comment flag.
 */
#include "sqlparser/oracle/DParserOracleState.h"

#include "sqlparser/Actions.h"
#include "sqlparser/DParserTokenStream.h"
#include "sqlparser/oracle/OracleTokenizer.h"

namespace QB {

DParserOracleState::DParserOracleState(DParserContext* context) : DParserState(context, DParserOracleGrammar) {}

DParserLexeme DParserOracleState::scan(const char* text, bool&) const
{
    return DParserOracleGetToken(text);
}

std::unique_ptr<DParserState> DParserOracleAlloc(DParserContext* context)
{
    return std::make_unique<DParserOracleState>(context);
}

void DParserOracleCreateStoredProg(DParserOracleState& state, DRoutineKind kind, DParserToken create, DParserToken name,
                                   DParserToken second, DParserToken parameters, DParserToken returnType)
{
    state.routines.add(DParserDescribeObject(state.context, kind, create.start, name, second, parameters, returnType));
}

void DParserOracleAddFuncParam(DParserOracleState& state, const DToken* list)
{
    state.routines.addParameter(state.context, list);
}

void DParserOracleNoteHint(DParserOracleState& state, DParserToken select)
{
    DParserContext* context = state.context;
    DParserTokenStream tokens(*context, DParserToken::between(select.end(), context->sql.end()));
    while (tokens.next() && tokens.isBlank()) {
        const std::string_view comment = tokens.token().view();
        if (comment.starts_with("/*+"))
            return Actions::noteModifier(context, tokens.token());
        // As a modifier this form would swallow whatever is written after it on its line.
        if (comment.starts_with("--+"))
            return Actions::noteUnstored(context, tokens.token());
    }
}

} // namespace QB
