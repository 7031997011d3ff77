#include "core/bridge/StatementReader.h"

#include "core/base/Localized.h"
#include "core/base/Strings.h"
#include "core/bridge/RefusedConstructs.h"
#include "core/bridge/SourceReader.h"
#include "core/model/Components.h"
#include "sqlparser/Utilities.h"

#include <algorithm>
#include <charconv>

namespace QB::QBQueryParser_Private::SQL {
namespace {

/// What the MySQL generator writes for an offset without a count.
constexpr std::string_view GreatestRowCount = "18446744073709551615";

std::string syntaxMessage(std::string_view detail)
{
    return Localized::MsgQBUnsupportSyntax.text().append("\n\n").append(detail);
}

/// The parser's own words, below the construct at which it gave up, if it is one that we refuse.
std::string syntaxMessageNear(const DParserContext& context, DParserToken token, std::string_view parserMessage)
{
    const std::string_view construct = refusedConstructAt(context, token);
    return syntaxMessage((construct.empty() ? "" : std::string(construct) + "\n").append(parserMessage));
}

std::string syntaxMessageNear(std::string_view token)
{
    return syntaxMessage("near \"" + std::string(token) + "\": syntax error");
}

/// Names what the model cannot hold as it was written, on one line. The message must not claim that it is wrong.
std::string unheldMessage(std::string_view text)
{
    constexpr size_t LongestName = 80;
    std::string name;
    for (const char c : text) {
        if (!Tools::String::isSpace(c))
            name += c;
        else if (!name.empty() && !name.ends_with(' '))
            name += ' ';
    }
    if (name.ends_with(' '))
        name.pop_back();
    if (name.size() > LongestName) {
        size_t cut = name.rfind(' ', LongestName);
        if (cut == name.npos || cut == 0)
            for (cut = LongestName; (name[cut] & 0xC0) == 0x80; --cut) {
            }
        name.erase(cut).append(" …");
    }
    return syntaxMessage(name);
}

QBRange rangeOf(const ParsedText& text, DParserToken token)
{
    return token ? QBRange{text.context().offsetOf(token.start), token.length} : QBRange();
}

/// Empty for one SELECT without an error. Where the parser gave up at a construct that we refuse, the message names
/// it above the parser's own words.
Outcome checkStatements(const ParsedText& text)
{
    const DParserContext* context = &text.context();
    if (context->hasSecondStatement || dparser_is_multi_stmts(context))
        return {Localized::MsgQBUnsupportMultiStatement.text()};
    const bool isExplained = DParserIsWord(text.firstToken(context->sql), "EXPLAIN");
    if (!isExplained && dparser_number_of_error(context) > 0)
        return {syntaxMessageNear(*context, context->errorToken, dparser_last_error_msg(context)),
                rangeOf(text, context->errorToken)};
    if (isExplained || dparser_last_stmt_type(context) != DParserStmtSelect)
        return {Localized::MsgQBUnsupportStatementType.text()};
    return {};
}

/// Only SQLite lets a comment run to the end. Elsewhere that is a slip, and dropping it would drop clauses.
void refuseUnclosedComment(ParsedText& text, const DSelect& select)
{
    const DParserToken rest = DParserToken::between(select.lastClauseEnd, text.context().sql.end());
    if (text.type() == DatabaseTypeSQLite || !rest)
        return;
    const std::string extended = std::string(rest.view()) + "\nx";
    if (text.lastToken({extended.data(), static_cast<int>(extended.size())}).view() != "x")
        text.refuseAsSyntaxError({"/*", 2});
}

/// Whether the FROM clause is Oracle's table of one row alone, which the generator writes for a FROM without items.
bool isOnlyDual(const SourceNode* root, DatabaseType type)
{
    const auto* free = root && !root->left && !root->right
                           ? dynamic_cast<const SQLAnyExpressionSourceComponent*>(root->value.get())
                           : nullptr;
    return type == DatabaseTypeOracle && free && free->alias.empty() &&
           Tools::String::equalsIgnoringCase(Tools::String::trimmed(free->expression), "DUAL");
}

std::string readModifiers(ParsedText& text, const DSelect& select)
{
    std::vector<DParserToken> modifiers;
    if (select.columns && select.columns->whole)
        modifiers = text.modifiersIn(DParserToken::between(select.start, select.columns->whole.start));

    const bool hasDistinctOn = !modifiers.empty() && DParserIsWord(text.firstToken(modifiers[0]), "DISTINCT");
    std::string lines;
    // An optimizer hint is a comment, and counts only straight after SELECT.
    if (!modifiers.empty() && !text.firstToken(modifiers[0])) {
        lines = text.keep(modifiers[0]);
        std::ranges::replace_if(
            lines, [](char c) { return c == '\n' || c == '\r'; }, ' ');
        modifiers.erase(modifiers.begin());
    }
    if (select.distinct && !hasDistinctOn)
        lines += lines.empty() ? "DISTINCT" : "\nDISTINCT";
    for (const DParserToken modifier : modifiers) {
        text.hold(modifier);
        lines += lines.empty() ? "" : "\n";
        // Each has one line, so its breaks and comments become blanks. A comment that the server runs keeps its
        // opening and its end, and with them the version that guards what it holds.
        for (DParserTokenStream tokens = text.tokens(modifier); tokens.next();) {
            const DParserToken token = tokens.token();
            const bool isBound = token.start == modifier.start || token.end() == modifier.end();
            lines += !tokens.isBlank() || isBound ? token.view() : lines.ends_with(' ') ? "" : " ";
        }
    }
    return lines;
}

/// SQL Server ties rows only to an order, and the generator would add one.
void refuseTopWithTies(ParsedText& text, const DSelect& select)
{
    for (const DParserToken modifier :
         text.modifiersIn(DParserToken::between(select.start, select.columns->whole.start))) {
        if (Tools::String::convertToUpperStdString(modifier.view()).find("TIES") != std::string::npos)
            text.refuse(modifier);
    }
}

/// Refuses the clause when the token is no plain number that the model can hold.
int readCount(ParsedText& text, DParserToken token, DParserToken clause)
{
    // To Oracle a count of NULL is no rows at all.
    if (!token || (DParserIsWord(token, "NULL") && text.type() != DatabaseTypeOracle))
        return ELEMSQLLimitExpr::Absent;
    int count = 0;
    const auto [end, error] = std::from_chars(token.start, token.end(), count);
    if (error != std::errc() || end != token.end() || *token.start == '-')
        text.refuse(clause);
    return count;
}

void readLimit(ParsedText& text, const DSelectLimit& clause, ELEMSQLLimitExpr& limit)
{
    const DParserToken count = clause.rowCount;
    const bool isUnlimited = DParserIsWord(count, "ALL") || count.view() == GreatestRowCount ||
                             (count.view() == "-1" && text.type() == DatabaseTypeSQLite);
    if (!isUnlimited)
        limit.rowCount = !count && clause.fetchOption ? 1 : readCount(text, count, clause.clause);
    limit.offset = readCount(text, clause.offset, clause.clause);
    limit.isPercent = clause.isPercent;

    const bool hasTies = clause.returnOption && !DParserIsWord(clause.returnOption, "ONLY");
    if (hasTies)
        limit.returnOption = "WITH TIES";
    // Only the Oracle generator writes these two.
    if ((hasTies || clause.isPercent) && text.type() != DatabaseTypeOracle)
        text.refuse(clause.clause);
}

} // namespace

Outcome readStatement(const std::string& sql, DatabaseType type, const std::string& defaultSchema,
                      bool seesOuterSources, SQLSelectStmtComponent& statement)
{
    // The parser would take it for the end of the text.
    if (sql.find('\0') != sql.npos)
        return {syntaxMessageNear("\\0")};
    ParsedText text(sql, type);
    if (Outcome refusal = checkStatements(text); !refusal.message.empty())
        return refusal;

    const DSelect& select = *dparser_select(&text.context());
    SourceMap sources(type);
    ColumnReader columns(text, sources, seesOuterSources);
    ConditionReader conditions(text, columns);
    statement.from.root = SourceReader(text, defaultSchema, sources, conditions).createSourceNodeTree(select.from);
    // It is read as no item, so that the rows show what a FROM without items is written as.
    if (isOnlyDual(statement.from.root.get(), type))
        statement.from.root.reset();
    statement.select.modifier = readModifiers(text, select);
    columns.readSelectList(select.columns, statement.select);
    statement.where.conditions = conditions.createConditionNodeLinkedList(dparser_select_where_expr(&select));
    columns.readGroupBy(select.groupBy, statement.groupBy);
    statement.having.conditions = conditions.createConditionNodeLinkedList(dparser_select_having_expr(&select));
    columns.readOrderBy(select.orderBy, statement.orderBy);
    if (select.limit)
        readLimit(text, *select.limit, statement.limit);
    // Without an order no rows tie, and SQL Server pages by none; the server would refuse what the generator writes.
    if ((statement.limit.returnOption != "ONLY" || type == DatabaseTypeSQLServer) && select.limit && !select.orderBy)
        text.refuse(select.limit->clause);
    if (type == DatabaseTypeSQLServer && !select.orderBy && statement.hasTopWithTies())
        refuseTopWithTies(text, select);
    refuseUnclosedComment(text, select);

    if (const auto refusal = text.refusal())
        return {refusal->isSyntaxError
                    ? syntaxMessageNear(text.context(), refusal->text,
                                        "near \"" + std::string(refusal->text.view()) + "\": syntax error")
                    : unheldMessage(refusal->text.view()),
                rangeOf(text, refusal->text)};
    return {{}, {text.context().offsetOf(select.start), dparser_select_length(&select)}};
}

} // namespace QB::QBQueryParser_Private::SQL
