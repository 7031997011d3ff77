/*
 * Allocates records in the context and links them into lists and trees. The first node of a list
 * keeps a pointer to the last, so appending needs no walk, but callers must hold on to the first
 * node. SELECTs are chained through the context's newest one instead. Table and expression nodes
 * know their parent, and an expression also keeps a chain of wrappers with the text it had before
 * each parenthesis, suffix or NOT.
 */
#include "sqlparser/Builders.h"

#include "sqlparser/DParserContext.h"
#include "sqlparser/Utilities.h"

#include <algorithm>
#include <utility>

namespace QB {
namespace {

constexpr std::string_view Aggregates[] = {"SUM", "MAX", "MIN", "AVG", "COUNT"};

template <class Record>
Record* make(DParserContext* context, const Record& value)
{
    return context ? context->make(value) : nullptr;
}

template <class Node>
Node* appendNodes(Node* list, Node* nodes)
{
    // `nodes` may itself be a list, as long as its first node knows its last. Appending C to A, B
    // sets A's `last` to C; B's own `last` is not updated, so B must not be used as the head.
    if (!list)
        return nodes;
    list->last->next = nodes;
    nodes->previous = list->last;
    list->last = nodes->last;
    return list;
}

template <class Node>
void setChildren(Node* node, Node* left, Node* right)
{
    node->left = left;
    node->right = right;
    for (Node* child : {left, right}) {
        if (child)
            child->parent = node;
    }
}

DParserToken joinWords(DParserContext* context, const DParserToken3& words)
{
    const auto& [a, b, c, d] = words.tokens;
    // Several words make a combined text, which the context is given to keep; a lone first word is
    // used as it stands.
    return b || c || d ? context->keep(DParserGetCombinedTokens(a, b, c, d)) : a;
}

void wrap(DExpr* node, DExprWrapper::Kind kind, DParserToken whole)
{
    // The old text is saved before `whole` is replaced. Wrapping `a` in parentheses and then in
    // NOT leaves a NOT wrapper holding `(a)`, which points to one holding `a`, so the newest is
    // the outermost.
    node->wrapper = node->context->make(DExprWrapper{kind, node->whole, node->wrapper});
    if (whole)
        node->whole = whole;
}

DExpr* impliedOperation(DParserContext* context, DExpr* left, std::string_view op, DExpr* right)
{
    DExpr* node = DParserAddExpr(context, left, right, {}, {});
    // The node points into `op` without copying it, so `op` must outlive the node, as the literals
    // passed here do.
    node->op = {op.data(), static_cast<int>(op.size())};
    return node;
}

DExpr* impliedField(DParserContext* context, const DSelectTab* source, DParserToken name)
{
    // A source that is itself a join has no schema or table name, so the field then holds the
    // column name alone.
    DExpr* field = DParserAddExpr(context, nullptr, nullptr, {{}, source->schema, source->table, name}, {});
    field->isImplied = true;
    return field;
}

} // namespace

DSelect* DParserSelect(DParserContext* context, int distinct, DSelectCol* columns, DSelectTab* from,
                       DSelectWhere* where, DSelectHaving* having, DSelectOrderBy* orderBy, DSelectGroupBy* groupBy,
                       DSelectLimit* limit)
{
    if (!context)
        return nullptr;
    DSelect* select = context->make(
        DSelect{context, distinct, columns, from, where, having, orderBy, groupBy, limit, context->lastSelect});
    if (select->previous)
        select->previous->next = select;
    return context->lastSelect = select;
}

void DParserSetSelectInternalPointer(DParserContext* context, const char* start, const char* intoStart,
                                     const char* fromStart, const char* lastClauseEnd)
{
    DSelect* select = context ? context->lastSelect : nullptr;
    if (!select)
        return;
    select->start = start;
    select->intoStart = intoStart;
    select->fromStart = fromStart;
    select->lastClauseEnd = lastClauseEnd;
    // A missing end, or one equal to the start, leaves `end` as it was; otherwise it is the end of
    // the whole SQL text.
    if (lastClauseEnd && lastClauseEnd != start)
        select->end = context->sql.end();
}

DSelectCol* DParserAddSelectCol(DParserContext* context, DSelectCol* list, DParserToken table, DParserToken column,
                                DParserToken alias, DParserToken whole, DExpr* expr)
{
    if (!context)
        return nullptr;
    DSelectCol* item = context->make(DSelectCol{context, whole, table, column, alias, {}, expr});
    item->last = item;
    return appendNodes(list, item);
}

DSelectCol* DParserGetLastSelectCol(DParserContext* context, DSelectCol* list)
{
    DSelectCol* item = context && list ? list->last : nullptr;
    // Passes over trailing items without text. The first item ends the walk even if it has none.
    while (item && !item->whole && item->previous)
        item = item->previous;
    return item;
}

void DParserSetSelectOrderByDesc(DParserContext* context, DSelectCol* list, int direction)
{
    // 1 alone means descending; other values store false.
    if (context && list)
        list->last->isDescending = direction == 1;
}

void DParserSetSelectOrderByNulls(DParserContext* context, DSelectCol* list, int order)
{
    if (context && list)
        list->last->nullsOrder = order;
}

void DParserSetSelectGroupByFunc(DParserContext* context, DSelectCol* list, DParserToken function)
{
    if (context && list)
        list->last->function = function;
}

DSelectTab* DParserAddSelectTab(DParserContext* context, DSelectTab* left, DSelectTab* right, DParserToken schema,
                                DParserToken table, DParserToken alias, DParserToken whole, DSelectTab* existing,
                                DExpr* nameExpr)
{
    if (!context)
        return nullptr;
    DSelectTab* node = existing;
    // An existing node keeps its names, alias and `written`; just its text and children change.
    if (!node)
        node = context->make(DSelectTab{context, {}, spanOf(whole, alias), schema, table, alias, nameExpr});
    node->whole = whole;
    setChildren(node, left, right);
    return node;
}

void DParserSetSelectTabJoinAction(DParserContext* context, DSelectTab* node, const DParserToken3* op, bool addParens,
                                   DExpr* on)
{
    if (!context || !node)
        return;
    node->parenCount += addParens;
    if (on)
        node->onExpr = on;
    if (op)
        node->joinOp = joinWords(context, *op);
}

DSelectTab* DParserSetSelectTabParen(DParserContext* context, DSelectTab* node, bool addParens, DParserToken whole)
{
    // Without `addParens` the result is null and not the node.
    if (!context || !node || !addParens)
        return nullptr;
    // What follows a group, such as its alias, belongs to its outermost parentheses and must stay with them.
    const bool hasTail = node->parenCount > 0 && node->written.end() != node->whole.end();
    // A leaf `t` has no left child, so `(t)` gets a group node. `((t))` raises that node's count
    // to 2, whereas `((t) x)` gets a second group, since the alias makes `written` end after
    // `whole`.
    if (!node->left || hasTail) {
        // Adding the group makes it the node's parent, so the former parent is read first and
        // handed to the group.
        DSelectTab* parent = node->parent;
        node = DParserAddSelectTab(context, node, nullptr, {}, {}, {}, whole, nullptr, nullptr);
        node->parent = parent;
    }
    ++node->parenCount;
    // Equal texts mean that nothing follows the parentheses yet.
    node->whole = node->written = whole;
    return node;
}

DExpr* DParserAddExpr(DParserContext* context, DExpr* left, DExpr* right, const DNameParts& parts, DParserToken whole)
{
    if (!context)
        return nullptr;
    DExpr* node = context->make<DExpr>();
    node->context = context;
    node->whole = whole;
    // A right child alone is allowed and kept. A left child alone gets a right leaf made from
    // `parts` and `whole`; with both children `parts` is ignored.
    if (!left) {
        if (!parts.empty())
            node->parts = context->make(parts);
    } else if (!right) {
        right = DParserAddExpr(context, nullptr, nullptr, parts, whole);
    }
    setChildren(node, left, right);
    return node;
}

void DParserSetExprOp(DParserContext* context, DExpr* node, DParserToken op, const DParserToken3* opWords,
                      DParserToken whole, bool addParens, DSelectCol* items)
{
    if (!context || !node)
        return;
    if (addParens) {
        // A node that lacks a child gets a left leaf with its present text, and an existing right
        // child stays. This must come before `wrap`, which may replace that text.
        if (!node->left || !node->right)
            setChildren(node, DParserAddExpr(context, nullptr, nullptr, {}, node->whole), node->right);
        ++node->parenCount;
    }
    if (op)
        node->op = op;
    // The words win if both forms of the operator are given.
    if (opWords)
        node->op = joinWords(context, *opWords);
    // Parentheses add a wrapper even without a new text, whereas a suffix needs one.
    if (addParens || whole)
        wrap(node, addParens ? DExprWrapper::Parentheses : DExprWrapper::Suffix, whole);
    if (items)
        node->items = items;
}

void DParserSetNotExpr(DParserContext* context, DExpr* node, DParserToken notSpan, DParserToken whole)
{
    if (!context || !node)
        return;
    node->notSpan = notSpan;
    wrap(node, DExprWrapper::Not, whole);
}

void DParserSetExprAggreFunc(DParserContext* context, DExpr* node, DParserToken function, DSelectCol* arguments,
                             DParserToken argument)
{
    const auto isFunction = [&](std::string_view name) { return DParserIsWord(function, name); };
    // Any other function leaves the node as it was, so callers need not check the name.
    if (!context || !node || std::ranges::none_of(Aggregates, isFunction))
        return;
    if (arguments && arguments->whole) {
        // A last item other than the first means several arguments, and the call is then not
        // marked.
        if (DParserGetLastSelectCol(context, arguments) != arguments)
            return;
        argument = arguments->whole;
        // The name moves rather than being copied: for `SUM(t.a)` the node gets the parts of
        // `t.a`, and the argument is left with the shared empty ones.
        if (arguments->expr)
            node->parts = std::exchange(arguments->expr->parts, &DNameParts::none);
    }
    // Still empty for a call without any argument, which is not marked either.
    if (argument) {
        node->aggregate = context->make(DAggregate{function, argument});
    }
}

DExpr* DParserUsingTokenToExpr(DParserContext* context, const DSelectTab* left, const DSelectTab* right,
                               const DToken* names, DParserToken clause)
{
    if (!context || !left || !right || !names)
        return nullptr;
    DExpr* chain = nullptr;
    for (; names; names = names->next) {
        DExpr* equality = impliedOperation(context, impliedField(context, left, names->token), "=",
                                           impliedField(context, right, names->token));
        // The chain grows to the left: `USING (a, b, c)` gives `(a AND b) AND c`, each letter
        // standing for one equality.
        chain = chain ? impliedOperation(context, chain, "AND", equality) : equality;
    }
    // The loop ran at least once, so there is a chain. Just its root is marked and carries the
    // clause's text.
    chain->isUsing = true;
    chain->whole = clause;
    return chain;
}

DSelectWhere* DParserAddSelectWhere(DParserContext* context, DExpr* expr, DParserToken clause)
{
    return make(context, DSelectWhere{clause, expr});
}

DSelectHaving* DParserAddSelectHaving(DParserContext* context, DExpr* expr, DParserToken clause)
{
    return make(context, DSelectHaving{clause, expr});
}

DSelectOrderBy* DParserAddSelectOrderBy(DParserContext* context, DSelectCol* items, DParserToken clause)
{
    return items ? make(context, DSelectOrderBy{clause, clause, items}) : nullptr;
}

DSelectGroupBy* DParserAddSelectGroupBy(DParserContext* context, DSelectCol* items, DParserToken clause)
{
    const DSelectCol* last = DParserGetLastSelectCol(context, items);
    // The span runs from the first item to the last one with text, so trailing empty items do not
    // count.
    return last ? make(context, DSelectGroupBy{clause, spanOf(items->whole, last->whole), items}) : nullptr;
}

DSelectLimit* DParserAddSelectLimit(DParserContext* context, DParserToken rowCount, DParserToken offset,
                                    DParserToken clause)
{
    return make(context, DSelectLimit{clause, rowCount, offset});
}

DSelectLimit* DParserAddSelectLimit_OffsetFetch(DParserContext* context, DParserToken rowCount, DParserToken offset,
                                                DParserToken fetchOption, bool isPercent, DParserToken returnOption,
                                                DParserToken clause)
{
    return make(context, DSelectLimit{clause, rowCount, offset, fetchOption, returnOption, isPercent});
}

DToken* DParserAddToken(DParserContext* context, DToken* list, DParserToken token)
{
    DToken* node = make(context, DToken{token, token});
    // The node is a list of one, as appending relies on its `last`.
    if (node)
        node->last = node;
    return DParserAddDToken(context, list, node);
}

DToken* DParserAddDToken(DParserContext* context, DToken* list, DToken* nodes)
{
    // Nothing to append leaves the list as it is; a missing context gives null even for an
    // existing list.
    if (!context || !nodes)
        return context ? list : nullptr;
    // The span covering the whole list is kept on its first node, so the added nodes must also be
    // passed by their first.
    if (list)
        list->span = spanOf(list->span, nodes->span);
    return appendNodes(list, nodes);
}

} // namespace QB
