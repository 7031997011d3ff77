/*
 * Connects the SQL Server tokenizer to the shared parser state and records what CREATE statements
 * declare. The functions that take tokens append views, triggers and routines to the state, with
 * names unquoted by DParserGetNameFromToken and places stored as offsets from the context. A
 * four-part name is held singly, not in a list. DParserMSSQLEndsBatch adds nothing to the state;
 * it only looks at the text before a word.
 */
#include "sqlparser/mssql/DParserMSSQLState.h"

#include "sqlparser/DParserTokenStream.h"
#include "sqlparser/Utilities.h"
#include "sqlparser/mssql/MSSQLTokenizer.h"

namespace QB {
namespace {

/// Where the WITH CHECK OPTION that ends the body begins; null when there is none.
const char* checkOptionStart(const DParserContext& context, DParserToken body)
{
    // A sliding window over the last three solid tokens, so the same words earlier in the body do
    // not count. With fewer than three tokens the front entries stay empty and no match is
    // possible.
    std::array<DParserToken, 3> last;
    for (DParserTokenStream tokens(context, body); tokens.nextSolid();)
        last = {last[1], last[2], tokens.token()};
    const bool isThere =
        DParserIsWord(last[0], "WITH") && DParserIsWord(last[1], "CHECK") && DParserIsWord(last[2], "OPTION");
    return isThere ? last[0].start : nullptr;
}

} // namespace

DParserMSSQLState::DParserMSSQLState(DParserContext* context, bool quotedIdentifiers)
    : DParserState(context, DParserMSSQLGrammar), quotedIdentifiers(quotedIdentifiers)
{}

// The bool reference is left as the caller set it; the quoting option is fixed when the state is
// made.
DParserLexeme DParserMSSQLState::scan(const char* text, bool&) const
{
    return DParserMSSQLGetToken(text, quotedIdentifiers);
}

std::unique_ptr<DParserState> DParserMSSQLAlloc(DParserContext* context, bool quotedIdentifiers)
{
    return std::make_unique<DParserMSSQLState>(context, quotedIdentifiers);
}

void DParserMSSQLCreateView(DParserMSSQLState& state, DParserToken name, DParserToken columns, DParserToken body,
                            int flags)
{
    const DParserContext& context = *state.context;
    // An absent column list is stored as start 0 and length 0, so the length tells it from a list
    // that is there.
    const auto startOf = [&](DParserToken token) { return token ? context.offsetOf(token.start) : 0; };
    if (const char* checkOption = checkOptionStart(context, body)) {
        flags |= MSSQLView::WithCheckOption;
        // The body must be cut before the record is built, since both its start and its length are
        // taken from it. The clause lives on only as a flag, added to those the caller passed.
        body = DParserToken::between(body.start, checkOption);
    }
    state.views.push_back(
        {DParserGetNameFromToken(&context, name), startOf(columns), columns.length, startOf(body), body.length, flags});
}

void DParserMSSQLCreateTrigger(DParserMSSQLState& state, DParserToken name, DParserToken asClause, int flags)
{
    const DParserContext& context = *state.context;
    const std::string_view rest = DParserToken::between(asClause.end(), context.sql.end()).view();
    // Skips one separator after the clause, counting \r\n as one: if the clause ends at offset 40,
    // the body starts at 42 after \r\n, at 41 after a blank, and at 40 when the text ends there.
    // Further blanks stay in the body.
    const int separatorLength = rest.starts_with("\r\n") ? 2 : rest.empty() ? 0 : 1;
    state.triggers.push_back(
        {DParserGetNameFromToken(&context, name), context.offsetOf(asClause.end()) + separatorLength, flags});
}

void DParserMSSQLCreateProcFunc(DParserMSSQLState& state, DParserToken head, DParserToken keyword, DParserToken name,
                                DParserToken second, DParserToken number, DParserToken parameters,
                                DParserToken returnType)
{
    DRoutine routine = DParserDescribeCallable(state.context, name, second, parameters, returnType);
    routine.keyword = keyword.view();
    // The first character is dropped, so ;2 is stored as 2. The test matters because substr(1)
    // throws on an empty view.
    if (number)
        routine.number = number.view().substr(1);
    routine.start = state.context->offsetOf(head.start);
    state.routines.add(std::move(routine));
}

void DParserMSSQLAddFuncParam(DParserMSSQLState& state, const DToken* list)
{
    state.routines.addParameter(state.context, list);
}

void DParserMSSQLCreate4Parts(DParserMSSQLState& state, DParserToken server, DParserToken database, DParserToken schema,
                              DParserToken object)
{
    const auto nameOf = [&](DParserToken token) { return DParserGetNameFromToken(state.context, token); };
    // Each call replaces the previous name, and absent parts become empty strings.
    state.fourPartName = {nameOf(server), nameOf(database), nameOf(schema), nameOf(object)};
}

bool DParserMSSQLEndsBatch(const DParserMSSQLState& state, DParserToken word)
{
    if (!DParserIsWord(word, "GO"))
        return false;
    const std::string_view before = DParserToken::between(state.context->sql.start, word.start).view();
    // Only blanks and tabs may stand between the line's start and the word. In "SELECT 1\n  GO"
    // the last other character is the line break, so the batch ends; in "SELECT GO" it is T, so it
    // does not. Finding none means the word opens the text, and that test must come first because
    // npos is no valid index.
    const size_t last = before.find_last_not_of(" \t");
    return last == before.npos || before[last] == '\n' || before[last] == '\r';
}

} // namespace QB
