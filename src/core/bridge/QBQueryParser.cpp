/*
 * Refills a statement from SQL text, and tells whether a word can stand as a name without quotes.
 * Both rest on readStatement: parse_SQL reads into a local statement and hands its clauses to the
 * caller's at the end, while readsAsName scans the word alone and then, if need be, reads a trial
 * query built around it. Loading the library also registers readsAsWhole through setWholeReading.
 */
#include "core/bridge/QBQueryParser.h"

#include "core/bridge/DialectWords.h"
#include "core/bridge/ParsedText.h"
#include "core/bridge/StatementReader.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/TextBinding.h"
#include "sqlparser/Utilities.h"

#include <algorithm>

namespace QB {

using namespace QBQueryParser_Private;

namespace {

/// The generator asks the grammars from the moment this library is loaded.
[[maybe_unused]] const bool isReadingLent = (setWholeReading(&QBQueryParser::readsAsWhole), true);

/// Tries a keyword in every place where the generators write a name.
bool keywordReadsAsName(const std::string& word, DatabaseType type)
{
    // Oracle takes no AS before a table alias, so there the word must also pass as a bare alias.
    const std::string_view pattern = type == DatabaseTypeOracle
                                         ? "SELECT @, @.@ @ FROM @ @, @.@, @ WHERE @ = @ GROUP BY @ ORDER BY @"
                                         : "SELECT @, @.@ AS @ FROM @ AS @, @.@, @ WHERE @ = @ GROUP BY @ ORDER BY @";
    std::string sql;
    for (const char c : pattern)
        sql += c == '@' ? word : std::string(1, c);

    SQLSelectStmtComponent statement;
    if (!QBQueryParser_Private::SQL::readStatement(sql, type, {}, false, statement).message.empty())
        return false;
    // A query that reads without error may still give the word another role, so both columns must
    // be fields and FROM must hold three named items.
    const auto isField = [](const auto& column) { return dynamic_cast<SQLFieldColumnComponent*>(column.get()); };
    return statement.select.columns.size() == 2 && std::ranges::all_of(statement.select.columns, isField) &&
           Tools::obtainItemSourceComponents<SQLIdentifierSourceComponent>(statement.from.root.get()).size() == 3;
}

} // namespace

void QBQueryParser::parse(AbstractTopLevelQueryComponent* component, const std::string& sql, DatabaseType type,
                          const std::string& defaultSchema, ElementSet* changed, std::string* message, QBRange* range)
{
    if (isSQLDatabase(type))
        parse_SQL(dynamic_cast<SQLSelectStmtComponent*>(component), sql, type, defaultSchema, changed, message, range);
}

void QBQueryParser::parse_SQL(SQLSelectStmtComponent* statement, const std::string& sql, DatabaseType type,
                              const std::string& defaultSchema, ElementSet* changed, std::string* message,
                              QBRange* range)
{
    // Empty text skips the reading, so the statement is emptied without a message and the range
    // stays as it was.
    SQLSelectStmtComponent read;
    if (!sql.empty()) {
        auto outcome = QBQueryParser_Private::SQL::readStatement(sql, type, defaultSchema, false, read);
        if (!outcome.message.empty()) {
            // readStatement fills the clauses as it goes and can refuse at the very end, so a
            // half-read statement is dropped here.
            read.clear();
            if (message)
                *message = std::move(outcome.message);
        }
        if (range)
            *range = outcome.range;
    }
    if (!statement)
        return;
    statement->takeClausesFrom(read);
    if (changed)
        changed->insert(AllTopLevelQueryComponentElements.begin(), AllTopLevelQueryComponentElements.end());
}

bool QBQueryParser::readsAsName(const std::string& word, DatabaseType type)
{
    const DParserContext* lexing = lexingContextOf(type);
    const DParserState* tokenizer = lexing ? lexing->state.get() : nullptr;
    if (!tokenizer || word.empty() || isValueWord(word, type, false) || isPrefixWord(word, type))
        return false;
    bool inComment = false;
    const DParserLexeme lexeme = tokenizer->scan(word.c_str(), inComment);
    // The first token must take up the whole word: for "a b" it has length 1 against 3.
    if (static_cast<size_t>(lexeme.length) != word.size() || DParserGetTokenQuote({word.data(), lexeme.length}))
        return false;
    // The identifier code settles it without a parse; other words need the trial query.
    return lexeme.code == tokenizer->grammar.identifier || keywordReadsAsName(word, type);
}

} // namespace QB
