#include "core/bridge/SourceReader.h"

#include "core/base/Strings.h"
#include "core/bridge/DialectWords.h"
#include "core/bridge/StatementReader.h"
#include "core/model/Components.h"
#include "sqlparser/Utilities.h"

namespace QB::QBQueryParser_Private::SQL {
namespace {

constexpr std::string_view Blanks = " \t\n\v\f\r";

constexpr std::pair<std::string_view, JoinType> JoinTypes[] = {
    {",", JoinTypeComma},
    {"INNER JOIN", JoinTypeInner},
    {"LEFT JOIN", JoinTypeLeft},
    {"LEFT OUTER JOIN", JoinTypeLeft},
    {"RIGHT JOIN", JoinTypeRight},
    {"RIGHT OUTER JOIN", JoinTypeRight},
    {"CROSS JOIN", JoinTypeCross},
    {"FULL JOIN", JoinTypeFullOuter},
    {"OUTER JOIN", JoinTypeFullOuter},
    {"FULL OUTER JOIN", JoinTypeFullOuter},
};

/// The custom type, which prints the operator as written, wherever a type of the model would print something else or
/// would be marked: a NATURAL join, a comma or cross join with a condition, and any other without one.
JoinType joinTypeFromStr(std::string_view text, bool hasCondition, DatabaseType database)
{
    using Tools::String::equalsIgnoringCase;
    // Oracle takes a lone OUTER for an alias, and makes an inner join.
    if (database == DatabaseTypeOracle && equalsIgnoringCase(text, "OUTER JOIN"))
        return JoinTypeCustom;
    for (const auto& [words, type] : JoinTypes) {
        if (!equalsIgnoringCase(text, words))
            continue;
        const bool isProduct = type == JoinTypeComma || type == JoinTypeCross;
        return isProduct != hasCondition ? type : JoinTypeCustom;
    }
    return JoinTypeCustom;
}

/// The text without blank lines around it, and moved left by the indentation of its first line. Literals stay as they
/// are.
std::string dedented(const ParsedText& text, DParserToken span)
{
    const std::string_view all = span.view();
    const size_t first = all.find_first_not_of(Blanks);
    if (first == all.npos)
        return {};
    const size_t lineStart = all.find_last_of("\r\n", first) + 1;
    const std::string indentedBreak = "\n" + std::string(all.substr(lineStart, first - lineStart));

    std::string result;
    for (DParserTokenStream tokens = text.tokens(DParserToken::between(span.start + first, span.end()));
         tokens.next();) {
        std::string_view rest = tokens.token().view();
        for (size_t at; tokens.isBlank() && (at = rest.find(indentedBreak)) != rest.npos;) {
            result += rest.substr(0, at + 1);
            rest.remove_prefix(at + indentedBreak.size());
        }
        result += rest;
    }
    Tools::String::stdStringTrimEnd(result);
    return result;
}

/// Whether the item stands right of an APPLY, and so may name the fields of the items before it.
bool isApplied(const DSelectTab& tab)
{
    return tab.parent && tab.parent->right == &tab &&
           Tools::String::convertToUpperStdString(tab.parent->joinOp.view()).ends_with("APPLY");
}

} // namespace

SourceSlot SourceReader::createSourceNodeTree(const DSelectTab* root)
{
    if (!root)
        return nullptr;
    // The left edge is as long as the clause, so it is built from the bottom up rather than by recursion.
    const DSelectTab* tab = root;
    while (tab->left && (tab->parenCount == 0 || endsWithItsAlias(*tab)))
        tab = tab->left;
    SourceSlot tree = leaf(*tab);
    while (tab != root) {
        tab = tab->parent;
        if (tab->right)
            tree = join(*tab, std::move(tree));
        tree = bracketed(*tab, std::move(tree));
    }
    return tree;
}

/// False when more follows the item than an alias that the model can hold.
bool SourceReader::endsWithItsAlias(const DSelectTab& tab) const
{
    return tab.written.end() == spanOf(tab.whole, tab.alias).end() && (!tab.alias || _text.isName(tab.alias));
}

SourceSlot SourceReader::join(const DSelectTab& tab, SourceSlot left)
{
    SourceSlot right = createSourceNodeTree(tab.right);
    auto join =
        std::make_unique<SQLJoinSourceNodeComponent>(joinTypeFromStr(tab.joinOp.view(), tab.onExpr, _text.type()));
    join->operatorText = tab.joinOp.view();
    join->usingMode = tab.usingNames;
    if (tab.usingNames) {
        std::string names;
        for (const DToken* name = tab.usingNames; name; name = name->next)
            names.append(names.empty() ? "" : ", ").append(name->token.view());
        join->conditions =
            std::make_unique<SQLConditionValueComponent>(std::make_unique<SQLAnyExpressionColumnComponent>(names));
    } else {
        join->conditions = _conditions.createConditionNodeLinkedList(tab.onExpr);
    }
    return std::make_unique<SourceNode>(std::move(join), std::move(left), std::move(right));
}

SourceSlot SourceReader::bracketed(const DSelectTab& tab, SourceSlot content)
{
    for (int i = 0; i < tab.parenCount; ++i)
        content = std::make_unique<SourceNode>(std::make_unique<SQLBracketedSourceNodeComponent>(), std::move(content));
    if (tab.alias) {
        content->value->alias = _text.name(tab.alias);
        _sources.add(content->value.get());
    }
    return content;
}

SourceSlot SourceReader::leaf(const DSelectTab& tab)
{
    Source source;
    if (endsWithItsAlias(tab)) {
        source = table(tab);
        if (!source)
            source = subquery(tab);
        if (!source)
            source = std::make_unique<SQLAnyExpressionSourceComponent>(_text.keep(tab.whole));
        source->alias = _text.name(tab.alias);
    } else {
        auto text = std::make_unique<SQLAnyExpressionSourceComponent>(_text.keep(tab.written));
        text->takesAlias = false;
        if (tab.alias)
            text->writtenAlias = _text.name(tab.alias);
        source = std::move(text);
    }
    _sources.add(source.get());
    return std::make_unique<SourceNode>(std::move(source));
}

/// Null unless the item is just a name.
SourceReader::Source SourceReader::table(const DSelectTab& tab) const
{
    const DNameParts parts = tab.nameExpr ? *tab.nameExpr->parts : DNameParts{{}, {}, tab.schema, tab.table};
    const DatabaseType type = _text.type();
    const bool isDual = (isMySQLFamily(type) || type == DatabaseTypeOracle) && DParserIsWord(tab.whole, "DUAL");
    const bool isCall = type == DatabaseTypePostgreSQL && isValueWord(tab.whole.view(), type, false);
    if (isDual || isCall || !isExactlyName(_text, parts, tab.whole))
        return nullptr;

    auto table = std::make_unique<SQLIdentifierSourceComponent>(NamePath{}, _text.name(parts.name));
    for (const DParserToken qualifier : {parts.parent1, parts.parent2}) {
        if (qualifier)
            table->path.push_back(_text.name(qualifier));
    }
    if (table->path.empty() && !livesOutsideSchemas(table->name, type)) {
        if (!_defaultSchema.empty())
            table->path.push_back(_defaultSchema);
        else if (type == DatabaseTypeSQLServer)
            table->path.emplace_back("dbo");
    }
    return table;
}

/// Null unless the item is a SELECT in parentheses that the model can hold.
SourceReader::Source SourceReader::subquery(const DSelectTab& tab)
{
    const std::string_view text = tab.whole.view();
    if (!text.starts_with('(') || !text.ends_with(')'))
        return nullptr;
    auto source = std::make_unique<SQLSubquerySourceComponent>();
    source->statement = std::make_unique<SQLSelectStmtComponent>();
    const std::string sql = dedented(_text, {tab.whole.start + 1, tab.whole.length - 2});
    if (!readStatement(sql, _text.type(), _defaultSchema, isApplied(tab), *source->statement).message.empty())
        return nullptr;
    _text.hold(tab.whole);
    return source;
}

} // namespace QB::QBQueryParser_Private::SQL
