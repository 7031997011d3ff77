// The query interface over the FROM tree and expressions.
#include "sqlparser/QueryParts.h"

#include <vector>

namespace QB {
namespace {

using namespace QueryParts;

// The FROM tree and expression trees have the same links, and can be very deep: one set of loops walks both.

template <class Node>
const Node* descend(const Node* node, Node* Node::*side)
{
    // A node without a child on that side is its own answer, and null stays null.
    while (node && node->*side)
        node = node->*side;
    return node;
}

/// The first ancestor that is reached from its child on `side`.
template <class Node>
const Node* climbFrom(const Node* node, Node* Node::*side)
{
    // Stops at the first node that is its parent's child on the given side, then returns that
    // parent. From the root, or from a node with no such ancestor, the result is null.
    while (node && node->parent && node->parent->*side != node)
        node = node->parent;
    return get(node, &Node::parent);
}

// Climbs to the nearest ancestor that holds the node in its right subtree, then takes the
// rightmost node of the left subtree. In (a AND b) AND c, the leaf before c is b, the one before b
// is a, and a has none.
template <class Node>
const Node* previousLeaf(const Node* node)
{
    return descend<Node>(get(climbFrom(node, &Node::right), &Node::left), &Node::right);
}

// Counts the node itself: a root has depth 1, null has 0.
template <class Node>
int depthOf(const Node* node)
{
    int depth = 0;
    for (; node; node = node->parent)
        ++depth;
    return depth;
}

// Lifts the deeper node until both are at the same depth, then climbs in step until they meet.
// Nodes of different trees, or a null argument, meet at null, so the loops need no check of their
// own.
template <class Node>
const Node* commonRoot(const Node* a, const Node* b)
{
    int lead = depthOf(a) - depthOf(b);
    for (; lead > 0; --lead)
        a = a->parent;
    for (; lead < 0; ++lead)
        b = b->parent;
    while (a != b) {
        a = a->parent;
        b = b->parent;
    }
    return a;
}

// Sums the parentheses of the node and of its ancestors up to the root.
template <class Node>
int parensAround(const Node* node)
{
    int count = 0;
    for (; node; node = node->parent)
        count += node->parenCount;
    return count;
}

// A right operand reports the parentheses around it; a left one reports those it shares with the
// leaf before it. In a AND (b AND c), c gives 1, but b gives 0: the leaf before it is a, and their
// common root, the outer AND, has no parentheses around it.
template <class Node>
int parensLevel(const Node* node)
{
    if (!node || !node->parent)
        return 0;
    if (node != node->parent->left)
        return parensAround(node);
    // Only the very first leaf has no predecessor. A predecessor that is found lies in the left
    // subtree of some ancestor, so its parent, followed below, is never null.
    const Node* previous = previousLeaf(node);
    if (!previous)
        return 0;
    const Node* root = commonRoot(previous, node);
    const bool countsAncestors = parensAround(previous) >= parensAround(node) || previous == previous->parent->left;
    // The first case adds up the common root and its ancestors, the second takes the parentheses
    // of the common root alone.
    return countsAncestors ? parensAround(root) : root->parenCount;
}

/// The left operand of an equality in the chain that a USING list stands for.
const DExpr* usingItem(const DExpr* chain, int index)
{
    if (!dparser_expr_is_using(chain) || index < 0)
        return nullptr;
    const DExpr* leaf = dparser_expr_first(chain);
    // Each equality has two leaves, so one name is two steps away from the next. For x and y the
    // leaves are x, x, y, y, and index 1 lands on the third. Past the last name the walk yields
    // null.
    for (; leaf && index > 0; --index)
        leaf = dparser_expr_next(dparser_expr_next(leaf));
    return leaf;
}

// A node without a name expression gives an empty part, which lets orElse choose the fallback.
Part tabNamePart(const DSelectTab* node, DParserToken DNameParts::*member)
{
    return namePart(get(node, &DSelectTab::nameExpr), member);
}

} // namespace

// Counts the nodes that lack a child. Joining three tables two at a time makes two nodes with both
// children and three leaves, so the count is 3.
int get_number_of_tables(const DSelectTab* node)
{
    int count = 0;
    // An explicit stack replaces recursion because of the possible depth. Null children are pushed
    // too and dropped when popped, which also makes an empty tree count 0.
    for (std::vector pending{node}; !pending.empty();) {
        node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        count += !node->left || !node->right;
        pending.insert(pending.end(), {node->left, node->right});
    }
    return count;
}

const DSelectTab* get_left_bottom_most_tab(const DSelectTab* node)
{
    return descend(node, &DSelectTab::left);
}

const DSelectTab* get_prev_tab_in_parent(const DSelectTab* node)
{
    return previousLeaf(node);
}

const DSelectTab* get_common_tab_root(const DSelectTab* a, const DSelectTab* b)
{
    return commonRoot(a, b);
}

const DExpr* get_left_bottom_most_expr(const DExpr* node)
{
    return descend(node, &DExpr::left);
}

const DExpr* get_prev_expr_in_parent(const DExpr* node)
{
    return previousLeaf(node);
}

const DExpr* get_common_expr_root(const DExpr* a, const DExpr* b)
{
    return commonRoot(a, b);
}

const DSelectTab* dparser_select_tab_left(const DSelectTab* node)
{
    return get(node, &DSelectTab::left);
}

const DSelectTab* dparser_select_tab_right(const DSelectTab* node)
{
    return get(node, &DSelectTab::right);
}

const DSelectTab* dparser_select_tab_parent_tab(const DSelectTab* node)
{
    return get(node, &DSelectTab::parent);
}

const DExpr* dparser_select_tab_on_expr(const DSelectTab* node)
{
    return get(node, &DSelectTab::onExpr);
}

const char* dparser_select_tab_join_op(const DSelectTab* node)
{
    return part(node, &DSelectTab::joinOp).text();
}

const char* dparser_select_tab_complex(const DSelectTab* node)
{
    return part(node, &DSelectTab::whole).text();
}

int dparser_select_tab_complex_start(const DSelect* select, const DSelectTab* node)
{
    return part(node, &DSelectTab::whole).start(select);
}

int dparser_select_tab_inside_number_of_parens(const DSelectTab* node)
{
    return parensAround(node);
}

int dparser_select_tab_parens_level(const DSelectTab* node)
{
    return parensLevel(node);
}

const DSelectTab* dparser_select_tab_first(const DSelect* select)
{
    return get_left_bottom_most_tab(dparser_select_tab(select));
}

// Moves to the next table in text order. In (t1 JOIN t2) JOIN t3, t2 climbs past the inner join,
// which is a left child, to the outer one, and its right side gives t3. After the last table the
// result is null.
const DSelectTab* dparser_select_tab_next(const DSelectTab* node)
{
    // Ancestors without a right side are passed over; stopping at one would end the walk before
    // the tables further up.
    do
        node = climbFrom(node, &DSelectTab::left);
    while (node && !node->right);
    return get_left_bottom_most_tab(dparser_select_tab_right(node));
}

// Walks from the first table on each call, so the cost grows with the index. A negative or too
// large index runs off the end and gives null.
const DSelectTab* dparser_select_tab_at(const DSelect* select, int index)
{
    const DSelectTab* leaf = dparser_select_tab_first(select);
    for (; leaf && index != 0; --index)
        leaf = dparser_select_tab_next(leaf);
    return leaf;
}

int dparser_select_number_of_tables(const DSelect* select)
{
    return get_number_of_tables(dparser_select_tab(select));
}

const DSelectTab* dparser_select_tab_deepest_root(const DSelectTab* a, const DSelectTab* b)
{
    return commonRoot(a, b);
}

// The condition of the lowest join that contains both tables; null when they share no tree or that
// join has no ON expression.
const DExpr* dparser_select_tab_on_expr_lr(const DSelectTab* a, const DSelectTab* b)
{
    return dparser_select_tab_on_expr(commonRoot(a, b));
}

// The name expression comes first here, and the node's own schema and table tokens serve only when
// it lacks the part.
DPARSER_DEFINE_NAME_PART(dparser_select_tab, parent0, DSelectTab, tabNamePart(record, &DNameParts::parent0))
DPARSER_DEFINE_NAME_PART(dparser_select_tab, parent1, DSelectTab, tabNamePart(record, &DNameParts::parent1))
DPARSER_DEFINE_NAME_PART(dparser_select_tab, parent, DSelectTab,
                         tabNamePart(record, &DNameParts::parent2).orElse(part(record, &DSelectTab::schema)))
DPARSER_DEFINE_NAME_PART(dparser_select_tab, name, DSelectTab,
                         tabNamePart(record, &DNameParts::name).orElse(part(record, &DSelectTab::table)))
DPARSER_DEFINE_NAME_PART(dparser_select_tab, alias, DSelectTab, part(record, &DSelectTab::alias))

const DExpr* dparser_expr_left(const DExpr* node)
{
    return get(node, &DExpr::left);
}

const DExpr* dparser_expr_right(const DExpr* node)
{
    return get(node, &DExpr::right);
}

const DExpr* dparser_expr_parent_expr(const DExpr* node)
{
    return get(node, &DExpr::parent);
}

const char* dparser_expr_op(const DExpr* node)
{
    return part(node, &DExpr::op).text();
}

const char* dparser_expr_complex(const DExpr* node)
{
    return part(node, &DExpr::whole).text();
}

int dparser_expr_complex_start(const DSelect* select, const DExpr* node)
{
    return part(node, &DExpr::whole).start(select);
}

int dparser_expr_complex_length(const DExpr* node)
{
    return part(node, &DExpr::whole).length();
}

// The span is absent unless a NOT was recorded, so its length alone decides. For the same reason
// the two functions below give -1 and 0 without one.
int dparser_expr_is_not_expr(const DExpr* node)
{
    return part(node, &DExpr::notSpan).length() > 0;
}

int dparser_expr_expr_inside_not_expr_start(const DSelect* select, const DExpr* node)
{
    return part(node, &DExpr::notSpan).start(select);
}

int dparser_expr_expr_inside_not_expr_length(const DExpr* node)
{
    return part(node, &DExpr::notSpan).length();
}

// The aggregate record is followed without a check, so an expression must have it set even when it
// is no aggregate; an empty function token then gives null.
const char* dparser_expr_aggre_func(const DExpr* node)
{
    return node ? Part{node->context, node->aggregate->function}.text() : nullptr;
}

const char* dparser_expr_aggre_func_param(const DExpr* node)
{
    return node ? Part{node->context, node->aggregate->parameter}.text() : nullptr;
}

const DSelectCol* dparser_expr_list_item(const DExpr* node)
{
    return get(node, &DExpr::items);
}

int dparser_expr_inside_number_of_parens(const DExpr* node)
{
    return parensAround(node);
}

int dparser_expr_parens_level(const DExpr* node)
{
    return parensLevel(node);
}

const DExpr* dparser_expr_first(const DExpr* node)
{
    return get_left_bottom_most_expr(node);
}

// Visits operands only, from left to right: in a = b AND c = d, the node after b is c, found by
// climbing to the AND and going down its right side.
const DExpr* dparser_expr_next(const DExpr* node)
{
    return get_left_bottom_most_expr(dparser_expr_right(climbFrom(node, &DExpr::left)));
}

const DExpr* dparser_expr_deepest_root(const DExpr* a, const DExpr* b)
{
    return commonRoot(a, b);
}

int dparser_expr_is_using(const DExpr* node)
{
    return get(node, &DExpr::isUsing);
}

// For two names the path from the first leaf is leaf, equality, AND: depth 3, so 2 items. Depth is
// measured up to the root, so the chain must be a tree of its own.
int dparser_expr_number_of_using_items(const DExpr* node)
{
    // The chain is left-deep, one level for each name.
    return dparser_expr_is_using(node) ? depthOf(dparser_expr_first(node)) - 1 : 0;
}

// Null when the expression is no USING chain or the index is out of range, because the name of a
// missing expression is null.
const char* dparser_expr_using_item_at(const DExpr* node, int index)
{
    return dparser_expr_name(usingItem(node, index));
}

const char* dparser_expr_formatted_using_item_at(const DExpr* node, int index)
{
    return dparser_expr_formatted_name(usingItem(node, index));
}

DPARSER_DEFINE_NAME_PART(dparser_expr, parent1, DExpr, namePart(record, &DNameParts::parent1))
DPARSER_DEFINE_NAME_PART(dparser_expr, parent2, DExpr, namePart(record, &DNameParts::parent2))
DPARSER_DEFINE_NAME_PART(dparser_expr, name, DExpr, namePart(record, &DNameParts::name))

} // namespace QB
