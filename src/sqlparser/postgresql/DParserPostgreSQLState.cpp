/*
 * Connects the PostgreSQL grammar to its tokenizer and records the routines that the grammar's
 * actions report. Functions and other stored programs end up in the same collection, which also
 * receives the parameters. Scanning ignores the executable comment flag.
 */
#include "sqlparser/postgresql/DParserPostgreSQLState.h"

#include "sqlparser/postgresql/PostgreSQLTokenizer.h"

namespace QB {

DParserPostgreSQLState::DParserPostgreSQLState(DParserContext* context)
    : DParserState(context, DParserPostgreSQLGrammar)
{}

DParserLexeme DParserPostgreSQLState::scan(const char* text, bool&) const
{
    return DParserPostgreSQLGetToken(text);
}

std::unique_ptr<DParserState> DParserPostgreSQLAlloc(DParserContext* context)
{
    return std::make_unique<DParserPostgreSQLState>(context);
}

void DParserPostgreSQLCreateFunc(DParserPostgreSQLState& state, DParserToken name, DParserToken second,
                                 DParserToken parameters, DParserToken returnType)
{
    state.routines.add(DParserDescribeCallable(state.context, name, second, parameters, returnType));
}

void DParserPostgreSQLCreateStoredProg(DParserPostgreSQLState& state, DRoutineKind kind, DParserToken create,
                                       DParserToken name, DParserToken second)
{
    // The kind comes from the caller here, as no return type is passed from which it could be
    // told, and parameters are left out as well.
    state.routines.add(DParserDescribeObject(state.context, kind, create.start, name, second));
}

void DParserPostgreSQLAddFuncParam(DParserPostgreSQLState& state, const DToken* list)
{
    state.routines.addParameter(state.context, list);
}

} // namespace QB
