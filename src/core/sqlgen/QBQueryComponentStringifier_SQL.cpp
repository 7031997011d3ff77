/*
 * Writes a statement clause by clause, along with its select list, its keys and their columns.
 * write() sorts a component by type and passes it on. Each statement gets a LayerInfo on the
 * stack, and `_layer` points to the innermost one, which the code for names consults to decide on
 * qualifiers. A part printed alone borrows the layer of the statement it belongs to, so its names
 * come out as they do there.
 */
#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"

#include "core/base/ScopeExit.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/LineComments.h"

#include <algorithm>
#include <utility>

namespace QB {

namespace {

/// For each source inside a bracket with an alias, the innermost such bracket; such a bracket counts as a source.
auto bracketsWithAliasOf(const SourceNode* root)
{
    std::unordered_map<const SQLAbstractSourceComponent*, const SQLAbstractSourceComponent*> brackets;
    // An explicit stack of nodes, each with the nearest aliased bracket above it. Children are
    // pushed unchecked, so null nodes are dropped when popped.
    std::vector<std::pair<const SourceNode*, const SQLAbstractSourceComponent*>> pending{{root, nullptr}};
    while (!pending.empty()) {
        const auto [node, bracket] = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        const SQLAbstractSourceComponent* source = node->value.get();
        if (source && bracket)
            brackets[source] = bracket;
        // A bracket without an alias hides nothing and hands on the one above it. For `((a JOIN b)
        // AS x JOIN c) AS y` the map holds a→x, b→x, x→y and c→y, so repeated lookups lead
        // outwards from a to y.
        const bool hasAlias = exactCast<SQLBracketedSourceNodeComponent>(source) && !source->alias.empty();
        pending.push_back({node->right.get(), hasAlias ? source : bracket});
        pending.push_back({node->left.get(), hasAlias ? source : bracket});
    }
    return brackets;
}

} // namespace

void QBQueryComponentStringifier_SQL::write(const AbstractQueryComponent* component, int indent, StringifyResult& out)
{
    const auto* statement = exactCast<SQLSelectStmtComponent>(component);
    // The test of `_layer` ends the recursion: writeInStatement() sets it and calls write() again,
    // which then goes on to the branches below. A statement skips this detour because it makes a
    // layer of its own.
    if (!statement && !_layer && statementOfParts())
        return writeInStatement(*statementOfParts(), component, indent, out);
    if (statement)
        stringify_SQLSelectStmtComponent(*statement, indent, out);
    else if (const auto* column = dynamic_cast<const SQLAbstractColumnComponent*>(component))
        writeColumn(column, indent, out);
    else if (const auto* condition = dynamic_cast<const SQLAbstractConditionComponent*>(component))
        writeChain(condition, indent, out);
    else if (const auto* source = dynamic_cast<const SQLAbstractSourceComponent*>(component))
        writeSource(*source, nullptr, out.length(), indent, out);
}

void QBQueryComponentStringifier_SQL::writeInStatement(const SQLSelectStmtComponent& statement,
                                                       const AbstractQueryComponent* part, int indent,
                                                       StringifyResult& out)
{
    LayerInfo layer = enter(statement);
    if (databaseInfo().dbType == DatabaseTypePostgreSQL)
        layer.hidingBrackets = bracketsWithAliasOf(layer.from);
    // The select list is written before its aliases are known, and every other clause after.
    if (!std::ranges::count_if(statement.select.columns, [&](const auto& column) { return column.get() == part; }))
        layer.aliasedList = &statement.select.columns;
    // Null is the right value to return to, since write() comes here only while no layer is set.
    const ScopeExit leave([this] { _layer = nullptr; });
    _layer = &layer;
    write(part, indent, out);
}

// The leading space belongs to the hook, so callers add none: `total` gives ` AS total`.
std::string QBQueryComponentStringifier_SQL::appendAlias(const std::string& formattedAlias) const
{
    return " AS " + formattedAlias;
}

void QBQueryComponentStringifier_SQL::stringify_SQLSelectStmtComponent(const SQLSelectStmtComponent& statement,
                                                                       int indent, StringifyResult& out)
{
    // Must come before `_layer` is exchanged, because enter() takes the style of the surrounding
    // statement from it.
    LayerInfo layer = enter(statement);
    // The captures install the new layer and save the old state in one step, before the schema
    // setting changes below. Without the restore, the rest of an outer statement would be written
    // with the names and schema rule of its subquery.
    const ScopeExit leave([this, outer = std::exchange(_layer, &layer), omitted = omitsCurrentSchema()] {
        _layer = outer;
        setOmitsCurrentSchema(omitted);
    });
    setOmitsCurrentSchema(!Tools::checkMultipleSchemaInvolved(&statement.from));
    if (databaseInfo().dbType == DatabaseTypePostgreSQL)
        layer.hidingBrackets = bracketsWithAliasOf(layer.from);

    const int start = out.length();
    stringifyExpr_ELEMSQLSelectColumnExpr(statement.select, indent, out);
    // Set only now, because a name inside the select list cannot mean one of its aliases. In the
    // style without qualifiers, `SELECT b AS a, a FROM t ORDER BY t.a` leaves the second column
    // bare but keeps `t.a` in ORDER BY, where a bare `a` would be the alias.
    layer.aliasedList = &statement.select.columns;
    stringifyExpr_ELEMSQLSourceExpr(statement.from, indent, out);
    stringifyExpr_ELEMSQLConditionExpr(statement.where, "WHERE", indent, out);
    stringifyExpr_ELEMSQLColumnExpr(statement.groupBy, "GROUP BY", indent, out);
    stringifyExpr_ELEMSQLConditionExpr(statement.having, "HAVING", indent, out);
    stringifyExpr_ELEMSQLColumnExpr(statement.orderBy, "ORDER BY", indent, out);
    stringifyExpr_ELEMSQLLimitExpr(statement, indent, out);
    out.record(&statement, ComponentRangeNameWhole, start);
}

void QBQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLSelectColumnExpr(const ELEMSQLSelectColumnExpr& select,
                                                                            int indent, StringifyResult& out)
{
    out += "SELECT";
    // A plain DISTINCT waits for its first column. Any other modifier stays, or a TOP would go with the last column.
    if (!select.modifier.empty() && !(select.columns.empty() && select.modifier == "DISTINCT")) {
        out += " ";
        out += select.modifier;
    }
    if (select.columns.empty()) {
        out.newLine(indent + 1);
        writeStarOfNoColumn(out);
    }
    // Writes nothing for an empty list, so the star above then stands alone.
    writeColumnList(select.columns, false, indent + 1, out);
}

void QBQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLColumnExpr(const ELEMSQLColumnExpr& element,
                                                                      std::string_view keyword, int indent,
                                                                      StringifyResult& out)
{
    // The keyword is held back too, as GROUP BY or ORDER BY without a key is not valid SQL.
    if (element.columns.empty())
        return;
    out.newLine(indent);
    out += keyword;
    writeColumnList(element.columns, true, indent + 1, out);
}

void QBQueryComponentStringifier_SQL::writeColumnList(const ColumnList& columns, bool withDirections, int indent,
                                                      StringifyResult& out)
{
    // Tells sourceOnReading() how to take a bare name: as a key it may mean a result column before
    // a field. The old place is restored afterwards, so that conditions written later are not
    // treated as keys.
    const auto place = withDirections ? NamePlace::Key : NamePlace::SelectList;
    const ScopeExit leave([this, outer = _layer ? std::exchange(_layer->place, place) : NamePlace::Other] {
        if (_layer)
            _layer->place = outer;
    });
    for (const auto& column : columns) {
        // Compares addresses, not contents, so equal columns are still separated.
        if (&column != &columns.front())
            out += ", ";
        out.newLine(indent);
        writeColumn(column.get(), indent, out);

        const OrderDirection direction = withDirections && column ? column->orderDirection() : OrderDirectionNone;
        if (direction == OrderDirectionAscending)
            out += " ASC";
        else if (direction == OrderDirectionDescending)
            out += " DESC";
    }
}

void QBQueryComponentStringifier_SQL::writeColumn(const SQLAbstractColumnComponent* column, int indent,
                                                  StringifyResult& out)
{
    if (!column)
        return;
    const int start = out.length();
    if (const auto* field = exactCast<SQLFieldColumnComponent>(column)) {
        stringify_SQLFieldColumnComponent(*field, out);
    } else if (const auto* free = exactCast<SQLAnyExpressionColumnComponent>(column)) {
        writeFreeText(free->expression, indent, out);
        writeAlias(free->alias, out);
    }
    // The range covers the alias but not ASC or DESC, which writeColumnList() adds afterwards. A
    // column of another type gets an empty range.
    out.record(column, ComponentRangeNameWhole, start);
}

void QBQueryComponentStringifier_SQL::stringify_SQLFieldColumnComponent(const SQLFieldColumnComponent& field,
                                                                        StringifyResult& out) const
{
    const bool isAggregate = !field.aggregate.empty();
    if (isAggregate) {
        out += field.aggregate;
        out += "(";
    }
    // A field that refers to a select column prints that column's present alias, without a
    // qualifier, so it follows a renaming.
    if (const SQLAbstractColumnComponent* named = field.aliasColumn) {
        out += formatIdentifier(named->alias);
    } else {
        writeQualifier(field, out);
        // The star bypasses quoting, which could turn it into an ordinary name.
        out += field.isWildcard ? "*" : formatIdentifier(field.name);
    }
    if (isAggregate)
        out += ")";
    // SQL allows no alias on `t.*`, but it does on an aggregate: COUNT over a star with alias `n`
    // ends in `COUNT(*)` and then the alias.
    if (isAggregate || !field.isWildcard)
        writeAlias(field.alias, out);
}

// Every name brings its own dot, so `s`, `t` gives `s.t.` ready for the field name, and an empty
// path leaves no stray dot.
void QBQueryComponentStringifier_SQL::writePath(std::span<const std::string> path, StringifyResult& out) const
{
    for (const std::string& name : path) {
        out += formatIdentifier(name);
        out += ".";
    }
}

void QBQueryComponentStringifier_SQL::writeAlias(const std::string& alias, StringifyResult& out) const
{
    if (!alias.empty())
        out += appendAlias(formatIdentifier(alias));
}

// The typed text goes out unquoted and unchanged. In a statement, `price -- net` with alias `p`
// gets a line break before the alias is written.
void QBQueryComponentStringifier_SQL::writeFreeText(const std::string& text, int indent, StringifyResult& out) const
{
    out += text;
    // A comment at the end of the text would swallow the comma, alias or connective that follows it.
    if (_layer && endsInLineComment(text, databaseInfo().dbType))
        out.newLine(indent);
}

} // namespace QB
