// The text of the FROM clause.

#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"

#include <ranges>
#include <utility>

namespace QB {

void QBQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLSourceExpr(const ELEMSQLSourceExpr& from, int indent,
                                                                      StringifyResult& out)
{
    if (!from.root || !from.root->value) {
        // Oracle takes no SELECT without FROM before 23ai; its table of one row stands for none.
        if (databaseInfo().dbType == DatabaseTypeOracle) {
            out.newLine(indent);
            out += "FROM";
            out.newLine(indent + 1);
            out += "DUAL";
        }
        return;
    }
    out.newLine(indent);
    out += "FROM";
    out.newLine(indent + 1);
    writeSourceTree(from.root.get(), indent + 1, out);
}

void QBQueryComponentStringifier_SQL::writeSourceTree(const SourceNode* root, int indent, StringifyResult& out)
{
    // The left edge is as long as the clause, so it is written from the bottom up rather than by recursion.
    std::vector<const SourceNode*> leftEdge{root};
    while (joinAt(leftEdge.back()))
        leftEdge.push_back(leftEdge.back()->left.get());

    const int start = out.length();
    for (const SourceNode* node : std::views::reverse(leftEdge)) {
        if (node && node->value)
            writeSource(*node->value, node, start, indent, out);
    }
}

/// `node` is null for a source that is printed by itself. A join's left operand is already written, from `start` on.
void QBQueryComponentStringifier_SQL::writeSource(const SQLAbstractSourceComponent& source, const SourceNode* node,
                                                  int start, int indent, StringifyResult& out)
{
    if (const auto* join = exactCast<SQLJoinSourceNodeComponent>(&source)) {
        stringify_SQLJoinSourceNodeComponent(*join, node ? node->right.get() : nullptr, start, indent, out);
        out.record(join, ComponentRangeNameWhole, start);
        return;
    }

    const auto* free = exactCast<SQLAnyExpressionSourceComponent>(&source);
    if (const auto* table = exactCast<SQLIdentifierSourceComponent>(&source)) {
        stringify_SQLIdentifierSourceComponent(*table, out);
    } else if (free) {
        writeFreeText(free->expression, indent, out);
    } else {
        out += "(";
        out.newLine(indent + 1);
        if (const auto* subquery = exactCast<SQLSubquerySourceComponent>(&source))
            write(subquery->statement.get(), indent + 1, out);
        else if (node)
            writeBracketContent(source, *node, indent + 1, out);
        out.newLine(indent);
        out += ")";
    }
    // An alias after a text that holds its own would make it another text.
    if (takesAlias(source))
        writeAlias(source.alias, out);
    out.record(&source, ComponentRangeNameWhole, start);
}

void QBQueryComponentStringifier_SQL::writeBracketContent(const SQLAbstractSourceComponent& bracket,
                                                          const SourceNode& node, int indent, StringifyResult& out)
{
    const bool hides = _layer && !bracket.alias.empty();
    if (hides)
        _layer->openBrackets.push_back(&bracket);
    writeSourceTree(node.left.get(), indent, out);
    if (hides)
        _layer->openBrackets.pop_back();
}

void QBQueryComponentStringifier_SQL::stringify_SQLIdentifierSourceComponent(const SQLIdentifierSourceComponent& table,
                                                                             StringifyResult& out) const
{
    writePath(writtenPath(table), out);
    out += formatIdentifier(table.name);
}

void QBQueryComponentStringifier_SQL::stringify_SQLJoinSourceNodeComponent(const SQLJoinSourceNodeComponent& join,
                                                                           const SourceNode* right, int start,
                                                                           int indent, StringifyResult& out)
{
    out.record(&join, ComponentRangeNameJoinLeft, start);

    const int keywordStart = out.length();
    if (join.joinType != JoinTypeComma)
        out.newLine(indent);
    // NATURAL is written only where the join's own text says it: a join still waiting for its ON is written without
    // one, and marked, rather than made to match by name.
    const std::string_view keyword = joinKeyword(join.joinType);
    out += keyword.empty() ? join.operatorText : keyword;
    out.record(&join, ComponentRangeNameJoinKeyword, keywordStart);

    out.newLine(indent);
    const int rightStart = out.length();
    // The subquery on the right of an APPLY sees the sources on its left.
    const auto* applied = join.isApply() && right ? exactCast<SQLSubquerySourceComponent>(right->value.get()) : nullptr;
    const SQLSelectStmtComponent* outer = std::exchange(_applied, applied ? applied->statement.get() : nullptr);
    writeSourceTree(right, indent, out);
    _applied = outer;
    out.record(&join, ComponentRangeNameJoinRight, rightStart);

    if (!join.isConditionsAvailable() || !join.hasConditions())
        return;
    const int conditionStart = out.length();
    out.newLine(indent);
    if (join.isUsingMode()) {
        out += "USING (";
        writeFreeText(join.usingList(), indent, out);
        out += ")";
    } else {
        out += "ON ";
        out.newLine(indent + 1);
        writeChain(join.conditions.get(), indent + 1, out);
    }
    out.record(&join, ComponentRangeNameJoinCondition, conditionStart);
}

} // namespace QB
