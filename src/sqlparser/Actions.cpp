/*
 * Turns the pieces that a grammar has read into records, by short sequences of builder calls. Most
 * steps make a node first and then set its operator, list or condition, and several setters act on
 * the newest SELECT or the last list item, so the order of calls matters. Text that finds no place
 * in a record is noted in the context instead. Binary operations are also checked for a NOT that
 * the MySQL grammar refuses.
 */
#include "sqlparser/Actions.h"

#include "sqlparser/DParserTokenStream.h"

namespace QB::Actions {
namespace {

void note(DParserContext* context, DParserNote::Kind kind, DParserToken span)
{
    // A note carries the first token of its span, so a span in which the stream finds none adds
    // nothing.
    DParserTokenStream tokens(*context, span);
    if (span && tokens.next())
        context->notes.push_back({kind, span, tokens.token()});
}

DSelectTab* withWritten(DSelectTab* item, DParserToken written)
{
    // Without a text of its own, the item reaches from `whole` to the alias: `t` and `x` in `t AS
    // x` give all of it.
    item->written = written ? written : spanOf(item->whole, item->alias);
    return item;
}

/// MySQL and MariaDB take a bare NOT only where a condition stands: `a = NOT b` and `a BETWEEN NOT b AND c` are
/// syntax errors there, unlike `a AND NOT b`, `a IS NOT NULL` or `a IN (NOT b)`.
void refuseNegatedOperands(DParserContext* context, const DExpr* node)
{
    if (context->language != DParserLangMySQL || !node->op)
        return;
    const std::string_view op = node->op.view();
    // Cuts a word out of the operator without copying it. For an operator of one word `find` gives
    // npos, which the minimum turns into the operator's end.
    const auto word = [&](std::size_t start, std::size_t end) {
        return DParserToken{op.data() + start, static_cast<int>(std::min(end, op.size()) - start)};
    };
    // The first word settles the exemptions, so IS NOT passes as IS; the last word finds BETWEEN
    // in NOT BETWEEN too.
    const DParserToken first = word(0, op.find(' '));
    const DParserToken last = word(op.rfind(' ') == op.npos ? 0 : op.rfind(' ') + 1, op.size());
    if (DParserIsWord(first, "AND") || DParserIsWord(first, "OR") || DParserIsWord(first, "XOR") ||
        DParserIsWord(first, "IS") || op == "||" || op == "&&")
        return;
    // Just the outermost wrapper counts, so `a = (NOT b)` passes: its parentheses were wrapped
    // around the NOT.
    const auto isBareNot = [](const DExpr* operand) {
        return operand && operand->wrapper && operand->wrapper->kind == DExprWrapper::Not;
    };
    const DExpr* refused = isBareNot(node->left) ? node->left : isBareNot(node->right) ? node->right : nullptr;
    const bool isBetween = DParserIsWord(last, "BETWEEN");
    // The bounds of BETWEEN are no direct operands but the items of the right one, as listLeaf
    // stores them. The loop ends at the first refused bound.
    for (const DSelectCol* bound = isBetween && node->right ? node->right->items : nullptr; bound && !refused;
         bound = bound->next)
        refused = isBareNot(bound->expr) ? bound->expr : nullptr;
    if (refused)
        DParserSyntaxError(context, {refused->whole.start, static_cast<int>(std::string_view("NOT").size())});
}

} // namespace

void noteUnstored(DParserContext* context, DParserToken span)
{
    note(context, DParserNote::Clause, span);
}

void noteModifier(DParserContext* context, DParserToken span)
{
    note(context, DParserNote::Modifier, span);
}

void select(DParserContext* context, const SelectParts& parts)
{
    DParserSelect(context, parts.distinct, parts.columns, parts.from.tab, parts.where, parts.having, parts.orderBy,
                  parts.groupBy, parts.limit);
    // Works on the context's newest SELECT, so it must directly follow the call that appends it.
    DParserSetSelectInternalPointer(context, parts.span.start, parts.into.start, parts.from.span.start,
                                    parts.tail ? parts.tail.start : parts.span.end());
}

DSelectCol* listItem(DParserContext* context, DSelectCol* list, DExpr* expr)
{
    return DParserAddSelectCol(context, list, {}, {}, {}, expr->whole, expr);
}

DSelectCol* sortItem(DParserContext* context, DSelectCol* list, DExpr* expr, DParserToken whole, int direction)
{
    list = DParserAddSelectCol(context, list, {}, {}, {}, whole, expr);
    // The direction goes to the last item of the list, which is the one just appended.
    DParserSetSelectOrderByDesc(context, list, direction);
    return list;
}

DParserToken3* words(DParserContext* context, DParserToken a, DParserToken b, DParserToken c, DParserToken d)
{
    return DParserPrepareToken3(context->make<DParserToken3>(), a, b, c, d);
}

DSelectTab* table(DParserContext* context, QualifiedName name, DParserToken whole, DParserToken alias,
                  DParserToken written)
{
    return withWritten(
        DParserAddSelectTab(context, nullptr, nullptr, name.schema, name.name, alias, whole, nullptr, nullptr),
        written);
}

DSelectTab* textSource(DParserContext* context, DParserToken whole, DParserToken alias, DParserToken written)
{
    return table(context, {{}, {}}, whole, alias, written);
}

DSelectTab* group(DParserContext* context, DSelectTab* inner, DParserToken whole, DParserToken alias,
                  DParserToken written)
{
    // This is `inner` itself when the parentheses were merely counted on it, or else a new node
    // above it. Its `written` is reset to `whole`, and withWritten below widens it over the alias;
    // a later pair of parentheses recognises the alias by that difference.
    DSelectTab* node = DParserSetSelectTabParen(context, inner, true, whole);
    node->alias = alias;
    return withWritten(node, written);
}

DSelectTab* joinPrefix(DParserContext* context, DSelectTab* left, const DParserToken3* op, DParserToken whole)
{
    DSelectTab* node = DParserAddSelectTab(context, left, nullptr, {}, {}, {}, whole, nullptr, nullptr);
    DParserSetSelectTabJoinAction(context, node, op, false, nullptr);
    return node;
}

DSelectTab* join(DParserContext* context, DSelectTab* prefix, DSelectTab* item, const DParserValue& on,
                 const DParserValue& usingList, DParserToken whole)
{
    // The first item of a FROM list has no join to carry a condition, so its ON is noted. A USING
    // list is noted there too, and also beside an ON, which takes precedence.
    if (!prefix)
        noteUnstored(context, on.span);
    if (usingList.tokens && (!prefix || on.expr))
        noteUnstored(context, usingList.span);
    if (!prefix)
        return item;

    // Passing `prefix` as the existing node keeps the operator that joinPrefix stored. That path
    // leaves `written` alone, hence the assignment below.
    DParserAddSelectTab(context, prefix->left, item, {}, {}, {}, whole, prefix, nullptr);
    prefix->written = whole;
    DExpr* condition = on.expr;
    if (!condition) {
        // Without a USING list this gives null, and the join is left without a condition.
        condition = DParserUsingTokenToExpr(context, prefix->left, item, usingList.tokens, usingList.span);
        prefix->usingNames = usingList.tokens;
    }
    DParserSetSelectTabJoinAction(context, prefix, nullptr, false, condition);
    return prefix;
}

DExpr* leaf(DParserContext* context, DParserToken whole)
{
    return field(context, {}, whole);
}

DExpr* field(DParserContext* context, const DNameParts& parts, DParserToken whole)
{
    return DParserAddExpr(context, nullptr, nullptr, parts, whole);
}

DExpr* listLeaf(DParserContext* context, DSelectCol* items, DParserToken whole)
{
    DExpr* node = leaf(context, whole);
    DParserSetExprOp(context, node, {}, nullptr, {}, false, items);
    return node;
}

DExpr* binary(DParserContext* context, DExpr* left, DParserToken op, DExpr* right, DParserToken whole)
{
    DExpr* node = DParserAddExpr(context, left, right, {}, whole);
    DParserSetExprOp(context, node, op, nullptr, {}, false, nullptr);
    // Runs last because it reads the operator and the operands from the node.
    refuseNegatedOperands(context, node);
    return node;
}

DExpr* binary(DParserContext* context, DExpr* left, const DParserToken3* op, DExpr* right, DParserToken whole)
{
    DExpr* node = DParserAddExpr(context, left, right, {}, whole);
    DParserSetExprOp(context, node, {}, op, {}, false, nullptr);
    refuseNegatedOperands(context, node);
    return node;
}

DExpr* cast(DParserContext* context, DExpr* operand, DParserToken whole)
{
    // The operand goes to the right: given as the left one alone, it would get a made-up right
    // leaf beside it.
    return DParserAddExpr(context, nullptr, operand, {}, whole);
}

DExpr* call(DParserContext* context, DParserToken function, DParserToken distinct, DSelectCol* arguments,
            DParserToken whole)
{
    DExpr* node = leaf(context, whole);
    // With DISTINCT the node stays a plain leaf, and its arguments are not attached to it.
    if (!distinct)
        DParserSetExprAggreFunc(context, node, function, arguments, {});
    return node;
}

DExpr* starCall(DParserContext* context, DParserToken function, DParserToken star, DParserToken whole)
{
    DExpr* node = leaf(context, whole);
    // The star is passed as the argument's text, as there is no list to take it from.
    DParserSetExprAggreFunc(context, node, function, nullptr, star);
    return node;
}

} // namespace QB::Actions
