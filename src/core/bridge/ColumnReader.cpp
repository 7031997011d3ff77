#include "core/bridge/ColumnReader.h"

#include "core/base/Strings.h"
#include "core/bridge/DialectWords.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "sqlparser/Utilities.h"

namespace QB::QBQueryParser_Private::SQL {
namespace {

using Tools::String::trimmed;

bool isStar(DParserToken token)
{
    return token.view() == "*";
}

std::string_view textBetween(const char* start, const char* end)
{
    return trimmed(DParserToken::between(start, end).view());
}

/// `f(...)`, and no cast.
bool isPlainCall(const ParsedText& text, const DExpr& expr)
{
    DParserTokenStream tokens = text.tokens(expr.whole);
    return !expr.right && !expr.wrapper && tokens.nextSolid() &&
           tokens.code() == text.context().state->grammar.identifier && tokens.nextSolid() &&
           tokens.token().view() == "(";
}

/// Gives the field the source's whole name as its qualifiers, unless it names a schema already.
void qualifyFully(SQLFieldColumnComponent& field, const SQLAbstractSourceComponent& source)
{
    if (field.path.size() > 1)
        return;
    field.path = qualifiersOf(source);
    // A name of four parts would not be read as a field again.
    if (field.path.size() > 2)
        field.path.erase(field.path.begin(), field.path.end() - 1);
}

} // namespace

bool isExactlyName(const ParsedText& text, const DNameParts& parts, DParserToken span)
{
    if (!text.isName(parts.name) || parts.parent0 || (parts.parent1 && !parts.parent2))
        return false;
    if ((parts.parent1 && !text.isName(parts.parent1)) || (parts.parent2 && !text.isName(parts.parent2)))
        return false;
    const DParserToken name = spanOf(parts.parent1 ? parts.parent1 : parts.parent2, parts.name);
    return name.start == span.start && name.length == span.length;
}

ColumnReader::ColumnReader(ParsedText& text, const SourceMap& sources, bool seesOuterSources)
    : _text(text), _sources(sources), _seesOuterSources(seesOuterSources)
{}

void ColumnReader::readSelectList(const DSelectCol* items, ELEMSQLSelectColumnExpr& select)
{
    for (const DSelectCol* item = items; item; item = item->next) {
        const bool keepsAliasInText = item->alias && !isRealAlias(*item);
        Column column = keepsAliasInText ? verbatim(item->whole) : selectItem(*item, select.implicitSourceBinding);
        if (!keepsAliasInText)
            column->alias = _text.name(item->alias);
        addOutputNames(*item, *column);
        select.columns.push_back(std::move(column));
    }
}

void ColumnReader::readGroupBy(const DSelectGroupBy* clause, ELEMSQLColumnExpr& groupBy)
{
    for (const DSelectCol* item = clause ? clause->items : nullptr; item; item = item->next) {
        const bool hasTail = !item->next && item->whole && item->whole.end() != clause->clause.end();
        Column column = hasTail ? verbatim(spanOf(item->whole, clause->clause)) : keyItem(*item);
        column->setOrderDirection(OrderDirectionNone);
        groupBy.columns.push_back(std::move(column));
    }
}

void ColumnReader::readOrderBy(const DSelectOrderBy* clause, ELEMSQLColumnExpr& orderBy)
{
    for (const DSelectCol* item = clause ? clause->items : nullptr; item; item = item->next) {
        const DParserToken key = item->expr->whole;
        const DParserToken tail = key ? DParserToken::between(key.end(), item->whole.end()) : DParserToken{};
        const DParserToken word = _text.firstToken(tail);
        const bool isDirection =
            (DParserIsWord(word, "ASC") || DParserIsWord(word, "DESC")) && word.end() == tail.end();
        if (tail && !isDirection) {
            orderBy.columns.emplace_back(verbatim(item->whole))->setOrderDirection(OrderDirectionNone);
        } else {
            // A key without a direction reads as one, so that the row shows what the text says and no more.
            const OrderDirection direction = !isDirection         ? OrderDirectionNone
                                             : item->isDescending ? OrderDirectionDescending
                                                                  : OrderDirectionAscending;
            orderBy.columns.emplace_back(keyItem(*item))->setOrderDirection(direction);
        }
    }
}

Column ColumnReader::operand(const DExpr& expr, DParserToken span)
{
    // `t.*` as a value is a whole row, and must never be shortened to a bare star.
    if (!isField(expr, span) || mayBeString(*expr.parts) || isStar(expr.parts->name) || needsItsQualifier(*expr.parts))
        return verbatim(span);
    return makeField(*expr.parts, expr.aggregate->function);
}

Column ColumnReader::listItem(const DSelectCol& item)
{
    Column column = operand(*item.expr, item.whole);
    auto* field = item.expr->parts->parent2 ? dynamic_cast<SQLFieldColumnComponent*>(column.get()) : nullptr;
    if (const SQLAbstractSourceComponent* source = field ? field->source.get() : nullptr)
        qualifyFully(*field, *source);
    return column;
}

Column ColumnReader::verbatim(DParserToken span)
{
    return std::make_unique<SQLAnyExpressionColumnComponent>(_text.keep(span));
}

bool ColumnReader::isField(const DExpr& expr, DParserToken span) const
{
    if (expr.aggregate->function) {
        const DParserToken argument = expr.aggregate->parameter;
        if (span.start != expr.aggregate->function.start || textBetween(argument.end(), span.end()) != ")" ||
            textBetween(expr.aggregate->function.end(), argument.start) != "(")
            return false;
        if (isStar(argument))
            return true;
        // PostgreSQL's `COUNT(t.*)` skips the rows that an outer join fills with nulls for t; kept as text, it keeps t.
        if (isStar(expr.parts->name))
            return false;
        span = argument;
    }
    return isExactlyName(_text, *expr.parts, span) &&
           !isValueWord(expr.parts->name.view(), _text.type(), expr.parts->parent2.length > 0);
}

/// SQLite reads "a" as a string when no column has that name.
bool ColumnReader::mayBeString(const DNameParts& parts) const
{
    return _text.type() == DatabaseTypeSQLite && !parts.parent2 && parts.name.view().starts_with('"');
}

/// The generator may drop the qualifier of a lone source, and cannot know that in `SELECT a::text FROM t ORDER BY t.a`
/// a bare `a` would be the column of the result.
bool ColumnReader::needsItsQualifier(const DNameParts& parts) const
{
    if (!parts.parent2 || !_sources.lone())
        return false;
    const auto output = _outputNames.find(outputKey(_text.name(parts.name)));
    return output != _outputNames.end() && !output->second;
}

ColumnReader::Field ColumnReader::makeField(const DNameParts& parts, DParserToken aggregate) const
{
    auto field = std::make_unique<SQLFieldColumnComponent>();
    for (const DParserToken qualifier : {parts.parent1, parts.parent2}) {
        if (qualifier)
            field->path.push_back(_text.name(qualifier));
    }
    if (!field->path.empty())
        field->source = _sources.find(field->path);
    field->isWildcard = !parts.name || isStar(parts.name);
    if (!field->isWildcard)
        field->name = _text.name(parts.name);
    field->aggregate = aggregate.view();
    return field;
}

bool ColumnReader::bindToLoneSource(SQLFieldColumnComponent& field) const
{
    SQLAbstractSourceComponent* source = _seesOuterSources ? nullptr : _sources.lone();
    const bool countsRows = field.isWildcard && !field.aggregate.empty();
    if (!source || !field.path.empty() || countsRows)
        return false;
    // In PostgreSQL the name of a source is also that of its whole row.
    if (_text.type() == DatabaseTypePostgreSQL && _sources.find({field.name}))
        return false;
    field.source = source;
    qualifyFully(field, *source);
    return true;
}

Column ColumnReader::selectItem(const DSelectCol& item, bool& isBoundImplicitly)
{
    Field field;
    if (const DExpr* expr = item.expr) {
        if (!isField(*expr, expr->whole))
            return verbatim(expr->whole);
        if (mayBeString(*expr->parts)) {
            // It sets the style of the query like any bare name, or a name that we had to quote would change it.
            isBoundImplicitly |= _sources.lone() != nullptr;
            return verbatim(expr->whole);
        }
        field = makeField(*expr->parts, expr->aggregate->function);
    } else {
        if (!isStar(item.column) || (item.table && !_text.isName(item.table)))
            return verbatim(spanOf(item.table, item.column));
        field = makeField({{}, {}, item.table, item.column});
    }

    if (const SQLAbstractSourceComponent* source = field->source)
        qualifyFully(*field, *source);
    else
        isBoundImplicitly |= bindToLoneSource(*field);
    return field;
}

/// The grammars take any name or string after an expression for its alias, even the rest of `DATE '2020-01-01'`.
bool ColumnReader::isRealAlias(const DSelectCol& item) const
{
    const DExpr* expr = item.expr;
    if (!_text.isName(item.alias) || (expr && isStar(expr->parts->name) && !expr->aggregate->function))
        return false;
    if (!expr || !expr->whole ||
        DParserIsWord(_text.firstToken(DParserToken::between(expr->whole.end(), item.alias.end())), "AS"))
        return true;

    const DatabaseType type = _text.type();
    const char quote = *item.alias.start;
    if (quote == '\'' || (quote == '"' && isMySQLFamily(type)))
        return expr->whole.view().ends_with(')') || expr->parts->parent2;
    const std::string_view previous = _text.lastToken(expr->whole).view();
    return !isPrefixWord(previous, type) && !isSuffixWord(previous, item.alias.view(), type);
}

void ColumnReader::addOutputNames(const DSelectCol& item, SQLAbstractColumnComponent& column)
{
    const auto addUnheld = [this](DParserToken name) { _outputNames.try_emplace(outputKey(_text.name(name))); };
    if (!column.alias.empty()) {
        SQLAbstractColumnComponent*& named = _outputNames[outputKey(column.alias)];
        named = named ? named : &column;
        return;
    }
    if (item.alias)
        addUnheld(item.alias);

    const DExpr* expr = item.expr;
    if (!expr || isExactlyName(_text, *expr->parts, expr->whole))
        return;
    if (_text.type() == DatabaseTypeSQLServer) {
        // `total = a + b` gives an alias.
        if (expr->op && expr->whole.view().find('=') != std::string_view::npos)
            addUnheld(_text.firstToken(expr->whole));
    } else if (_text.type() != DatabaseTypePostgreSQL) {
        _outputNames.try_emplace(outputKey(std::string(expr->whole.view())));
        // MySQL calls a string after its content.
        if (isMySQLFamily(_text.type()) && DParserGetTokenQuote(expr->whole) && !expr->op)
            addUnheld(expr->whole);
    } else if (isPlainCall(_text, *expr)) {
        addUnheld(_text.firstToken(expr->whole));
    } else {
        // PostgreSQL calls an expression after one of its words: `a::text` is a, `s.f(a)` is f.
        for (DParserTokenStream tokens = _text.tokens(expr->whole); tokens.nextSolid();)
            addUnheld(tokens.token());
    }
}

/// An item of GROUP BY or ORDER BY, where a bare name is first of all that of a column of the result.
Column ColumnReader::keyItem(const DSelectCol& item)
{
    const DExpr& expr = *item.expr;
    if (!isField(expr, expr.whole) || isStar(expr.parts->name) || needsItsQualifier(*expr.parts))
        return verbatim(expr.whole);

    Field field = makeField(*expr.parts, expr.aggregate->function);
    const auto output = field->path.empty() ? _outputNames.find(outputKey(field->name)) : _outputNames.end();
    if (output != _outputNames.end() && output->second && !expr.aggregate->function)
        field->aliasColumn = output->second;
    else if (mayBeString(*expr.parts) || needsItsQualifier(*field))
        return verbatim(expr.whole);
    else if (const SQLAbstractSourceComponent* source = field->source)
        qualifyFully(*field, *source);
    else if (output == _outputNames.end() &&
             !(_text.type() == DatabaseTypePostgreSQL && isInternalColumnName(field->name)))
        bindToLoneSource(*field);
    return field;
}

/// The generator may leave out the qualifier of a lone source, and knows only the aliases that the model holds. In
/// `SELECT a::text, b FROM t ORDER BY t.a`, a bare `a` would sort by the text.
bool ColumnReader::needsItsQualifier(const SQLFieldColumnComponent& field) const
{
    const auto output = _outputNames.find(outputKey(field.name));
    return output != _outputNames.end() && !output->second && field.aggregate.empty() && !field.path.empty() &&
           _sources.lone();
}

std::string ColumnReader::outputKey(const std::string& name) const
{
    const bool isFoldedAlready = _text.type() == DatabaseTypePostgreSQL || _text.type() == DatabaseTypeOracle;
    return isFoldedAlready ? name : Tools::String::convertToUpperStdString(name);
}

} // namespace QB::QBQueryParser_Private::SQL
