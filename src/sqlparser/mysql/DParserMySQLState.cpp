/*
 * Connects the MySQL grammar to its tokenizer and stores what the grammar's actions report about
 * routines and events. Scanning passes the executable comment flag through by reference, so its
 * value carries over from one token to the next. Definitions pile up in the state in the order
 * they are reported.
 */
#include "sqlparser/mysql/DParserMySQLState.h"

#include "sqlparser/Utilities.h"
#include "sqlparser/mysql/MySQLTokenizer.h"

namespace QB {

DParserMySQLState::DParserMySQLState(DParserContext* context) : DParserState(context, DParserMySQLGrammar) {}

DParserLexeme DParserMySQLState::scan(const char* text, bool& inExecutableComment) const
{
    return DParserMySQLGetToken(text, inExecutableComment);
}

std::unique_ptr<DParserState> DParserMySQLAlloc(DParserContext* context)
{
    return std::make_unique<DParserMySQLState>(context);
}

void DParserMySQLCreateStoredProg(DParserMySQLState& state, DParserToken name, DParserToken second,
                                  DParserToken parameters, DParserToken returnType, DParserToken definer, int bodyStart)
{
    DRoutine routine = DParserDescribeCallable(state.context, name, second, parameters, returnType);
    // The shared description is not given the definer or the body offset, so both are filled in
    // here, before the routine is moved into the list.
    routine.definer = DParserGetStringFromToken(definer);
    routine.bodyStart = bodyStart;
    state.routines.add(std::move(routine));
}

void DParserMySQLCreateEvent(DParserMySQLState& state, DParserToken name, DParserToken definer, int bodyStart)
{
    state.events.push_back(
        {DParserGetNameFromToken(state.context, name), DParserGetStringFromToken(definer), bodyStart});
}

void DParserMySQLAddStoredProgParam(DParserMySQLState& state, const DToken* list)
{
    state.routines.addParameter(state.context, list);
}

} // namespace QB
