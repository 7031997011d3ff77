/*
 * Turns one level of a source tree into a flat list of links and back into a left-deep tree. A
 * SourceChain empties the slot it is given and refills it in its destructor, so the tree lacks
 * that level while the chain lives. The functions after it normalise all levels, find the level
 * that two components share, and walk a tree in text order.
 */
#include "core/tools/detail/SourceChain.h"

#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace QB::Tools::Detail {

namespace {

SourceSlot assemble(SourceChain::Links::iterator first, SourceChain::Links::iterator last)
{
    // Uses up the links: a, JOIN b, JOIN c becomes ((a JOIN b) JOIN c). The first link's join is
    // left untouched, and an empty range gives a null slot.
    SourceSlot tree;
    for (SourceChain::Link& link : std::ranges::subrange(first, last)) {
        if (!tree) {
            tree = std::move(link.itemNode);
            continue;
        }
        link.joinNode->left = std::move(tree);
        link.joinNode->right = std::move(link.itemNode);
        tree = std::move(link.joinNode);
    }
    return tree;
}

SourceSlot makeBracketNode(SourceSlot content)
{
    return std::make_unique<SourceNode>(std::make_unique<SQLBracketedSourceNodeComponent>(), std::move(content));
}

SourceNodePath pathTo(SourceSlot& root, const SQLAbstractSourceComponent* component)
{
    SourceNodePath path;
    findSourceNodePath(
        &root, [&](const SQLAbstractSourceComponent* value) { return value == component; }, path);
    return path;
}

} // namespace

SQLJoinSourceNodeComponent& SourceChain::Link::join() const
{
    return static_cast<SQLJoinSourceNodeComponent&>(*joinNode->value);
}

SourceChain::SourceChain(SourceSlot& level) : _level(level)
{
    if (level && level->value)
        append(makeJoinNode(JoinTypeComma), std::move(level));
}

SourceChain::~SourceChain()
{
    _level = assemble(links.begin(), links.end());
}

void SourceChain::append(SourceSlot joinNode, SourceSlot tree)
{
    std::vector<SourceSlot> joinNodes;
    while (joinAt(tree.get())) {
        SourceSlot left = std::move(tree->left);
        // Goes down the left operands in a loop, so a long left-deep join costs no recursion. The
        // joins are gathered outermost first, which is why they are replayed in reverse.
        joinNodes.push_back(std::exchange(tree, std::move(left)));
    }
    if (!tree)
        tree = std::make_unique<SourceNode>(std::make_unique<SQLIdentifierSourceComponent>());
    links.push_back({std::move(joinNode), std::move(tree)});

    for (SourceSlot& node : joinNodes | std::views::reverse) {
        SourceSlot right = std::move(node->right);
        // In a JOIN (b JOIN c) the bracket keeps the grouping that a flat list would lose. After a
        // comma the right side is flattened instead: a, (b JOIN c) gives the links a, comma b and
        // JOIN c.
        if (joinAt(right.get()) && joinAt(node.get())->joinType != JoinTypeComma)
            right = makeBracketNode(std::move(right));
        append(std::move(node), std::move(right));
    }
}

SourceChain::Links::iterator SourceChain::find(const SQLAbstractSourceComponent* component)
{
    return std::ranges::find_if(links, [&](const Link& link) {
        return link.joinNode->value.get() == component || link.itemNode->value.get() == component;
    });
}

void SourceChain::bracket(Links& links, Links::iterator first, Links::iterator last)
{
    // The range must not be empty. As assemble ignores the first join, it stays in this link and
    // ties the new bracket to what stands before it.
    first->itemNode = makeBracketNode(assemble(first, last));
    links.erase(first + 1, last);
}

SourceSlot SourceChain::makeJoinNode(JoinType type)
{
    return std::make_unique<SourceNode>(std::make_unique<SQLJoinSourceNodeComponent>(type));
}

bool isBracket(const SourceNode* node)
{
    return node && exactCast<SQLBracketedSourceNodeComponent>(node->value.get());
}

void makeLeftDeep(SourceSlot& root)
{
    std::vector<SourceSlot*> pending{&root};
    while (!pending.empty()) {
        // Building and ending the chain does the work. The slots pushed below lie inside bracket
        // nodes, which stay at their addresses when the destructor moves the pointers to them, so
        // they are still valid in later rounds.
        const SourceChain chain(*pending.back());
        pending.pop_back();
        for (const SourceChain::Link& link : chain.links) {
            if (isBracket(link.itemNode.get()))
                pending.push_back(&link.itemNode->left);
        }
    }
}

SourceSlot* findLevel(SourceSlot& root, const SQLAbstractSourceComponent* one, const SQLAbstractSourceComponent* other)
{
    const SourceNodePath toOne = pathTo(root, one);
    const SourceNodePath toOther = one == other ? toOne : pathTo(root, other);
    if (toOne.empty() || toOther.empty())
        return nullptr;

    SourceSlot* level = &root;
    for (std::size_t i = 1; i < std::min(toOne.size(), toOther.size()) && toOne[i].slot == toOther[i].slot; ++i) {
        // The level moves inward only when both paths go on into the same bracket. In a JOIN (b
        // JOIN c), b and c share the bracket's inside, while a and c, or the bracket itself and c,
        // share the root.
        if (isBracket(toOne[i - 1].slot->get()))
            level = toOne[i].slot;
    }
    return level;
}

void walkSourceTree(const SourceNode* root, const std::function<void(WalkStep, const SourceNode&)>& visit)
{
    struct Task {
        WalkStep step;
        const SourceNode* node;
    };
    std::vector<Task> pending{{WalkStep::Enter, root}};
    while (!pending.empty()) {
        const auto [step, node] = pending.back();
        pending.pop_back();
        if (!node || !node->value)
            continue;
        visit(step, *node);
        if (step != WalkStep::Enter)
            continue;
        // Tasks are pushed in reverse, as the last one in runs first. For a JOIN b the join is
        // entered, a is visited, the middle step follows, then b, and the join is left.
        pending.push_back({WalkStep::Leave, node});
        if (joinAt(node)) {
            pending.push_back({WalkStep::Enter, node->right.get()});
            pending.push_back({WalkStep::BetweenOperands, node});
        }
        if (node->left)
            pending.push_back({WalkStep::Enter, node->left.get()});
    }
}

} // namespace QB::Tools::Detail
