// Binds the SQL Server tokenizer and grammar to a context, and collects the views, triggers and routines that its text
// defines. All offsets count from the start of the text.
#pragma once

#include "sqlparser/DParserRoutines.h"
#include "sqlparser/DParserState.h"

#include <memory>
#include <optional>

namespace QB {

struct MSSQLView {
    enum Flag { Encryption = 1, SchemaBinding = 2, ViewMetadata = 4, WithCheckOption = 8 };

    std::string name;
    int columnsStart = 0; ///< The list of column names, with its parentheses.
    int columnsLength = 0;
    int bodyStart = 0; ///< The SELECT, without WITH CHECK OPTION.
    int bodyLength = 0;
    int flags = 0;
};

struct MSSQLTrigger {
    enum Flag { WithAppend = 1, NotForReplication = 2 };

    std::string name;
    int bodyStart = 0;
    int flags = 0;
};

/// A part that was left out is empty.
struct MSSQLFourPartName {
    std::string server;
    std::string database;
    std::string schema;
    std::string object;
};

struct DParserMSSQLState final : DParserState {
    DParserMSSQLState(DParserContext* context, bool quotedIdentifiers);

    DParserLexeme scan(const char* text, bool& inExecutableComment) const override;

    const bool quotedIdentifiers;
    std::vector<MSSQLView> views;
    std::vector<MSSQLTrigger> triggers;
    DParserRoutines routines;
    std::optional<MSSQLFourPartName> fourPartName; ///< The last one read.
};

std::unique_ptr<DParserState> DParserMSSQLAlloc(DParserContext* context, bool quotedIdentifiers);

void DParserMSSQLCreateView(DParserMSSQLState& state, DParserToken name, DParserToken columns, DParserToken body,
                            int flags);
/// The body begins after the blank or the line break that follows `asClause`.
void DParserMSSQLCreateTrigger(DParserMSSQLState& state, DParserToken name, DParserToken asClause, int flags);
/// The routine is named `name` or `name.second`. One without a return type is a procedure. `head` is its CREATE or
/// ALTER, and `number` begins with a semicolon.
void DParserMSSQLCreateProcFunc(DParserMSSQLState& state, DParserToken head, DParserToken keyword, DParserToken name,
                                DParserToken second, DParserToken number, DParserToken parameters,
                                DParserToken returnType);
void DParserMSSQLAddFuncParam(DParserMSSQLState& state, const DToken* list);
void DParserMSSQLCreate4Parts(DParserMSSQLState& state, DParserToken server, DParserToken database, DParserToken schema,
                              DParserToken object);

/// Whether the word is a GO at the start of a line, which looks like an alias but ends a batch of a script.
bool DParserMSSQLEndsBatch(const DParserMSSQLState& state, DParserToken word);

} // namespace QB
