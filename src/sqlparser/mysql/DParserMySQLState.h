// Binds the MySQL tokenizer and grammar to a context, and collects the routines and events that its text defines.
#pragma once

#include "sqlparser/DParserRoutines.h"
#include "sqlparser/DParserState.h"

#include <memory>

namespace QB {

struct MySQLEvent {
    std::string name;
    std::string definer;
    int bodyStart = 0;
};

struct DParserMySQLState final : DParserState {
    explicit DParserMySQLState(DParserContext* context);

    DParserLexeme scan(const char* text, bool& inExecutableComment) const override;

    DParserRoutines routines;
    std::vector<MySQLEvent> events;
};

std::unique_ptr<DParserState> DParserMySQLAlloc(DParserContext* context);

// The offsets of a name count from the start of the text, and `bodyStart` from CREATE.

/// The routine is named `name` or `name.second`. One without a return type is a procedure.
void DParserMySQLCreateStoredProg(DParserMySQLState& state, DParserToken name, DParserToken second,
                                  DParserToken parameters, DParserToken returnType, DParserToken definer,
                                  int bodyStart);
void DParserMySQLCreateEvent(DParserMySQLState& state, DParserToken name, DParserToken definer, int bodyStart);
void DParserMySQLAddStoredProgParam(DParserMySQLState& state, const DToken* list);

} // namespace QB
