/*
 * Tests how the binary tree of FROM sources is walked and searched: as a flat list, by a predicate
 * on nodes, and as a path of slots. The fixture rebuilds the same tree for each test, with a table
 * on either side of the root, so that a left-first search and a right-first one end at different
 * tables.
 */
#include "core/model/SourceTree.h"

#include "core/model/Components.h"

#include <gtest/gtest.h>

namespace QB {
namespace {

using std::make_unique;

SourceSlot table(std::string name)
{
    return make_unique<SourceNode>(make_unique<SQLIdentifierSourceComponent>(NamePath{}, std::move(name)));
}

bool isTable(const SQLAbstractSourceComponent* source)
{
    return dynamic_cast<const SQLIdentifierSourceComponent*>(source) != nullptr;
}

/// `a, b INNER JOIN (c)`, the left-deep tree inner(comma(a, b), bracket(c)).
class SourceTree : public testing::Test {
protected:
    SourceTree()
    {
        auto comma =
            make_unique<SourceNode>(make_unique<SQLJoinSourceNodeComponent>(JoinTypeComma), table("a"), table("b"));
        auto bracket = make_unique<SourceNode>(make_unique<SQLBracketedSourceNodeComponent>(), table("c"));
        root = make_unique<SourceNode>(make_unique<SQLJoinSourceNodeComponent>(JoinTypeInner), std::move(comma),
                                       std::move(bracket));
    }

    SourceSlot root;
};

TEST_F(SourceTree, WalksANodeBeforeItsLeftAndThenItsRightSubtree)
{
    const std::vector<SQLAbstractSourceComponent*> expected{
        root->value.get(),
        root->left->value.get(),
        root->left->left->value.get(),
        root->left->right->value.get(),
        root->right->value.get(),
        root->right->left->value.get(),
    };
    EXPECT_EQ(flattenSourceNodeTree(root.get()), expected);
    EXPECT_TRUE(flattenSourceNodeTree(nullptr).empty());

    const auto holdsTable = [](const SourceNode& node) { return isTable(node.value.get()); };
    // The result is the slot that owns the node, not the node itself. Of the three tables, a comes
    // first in this order.
    EXPECT_EQ(findBinaryTreeNode(&root, holdsTable), &root->left->left);
    // A bracket keeps its content on the left and nothing on the right; a join has both children
    // and a table has neither.
    const auto holdsBracket = [](const SourceNode& node) { return node.left && !node.right; };
    EXPECT_EQ(findBinaryTreeNode(&root, holdsBracket), &root->right);
    EXPECT_EQ(findBinaryTreeNode(&root, [](const SourceNode&) { return false; }), nullptr);
    SourceSlot empty;
    EXPECT_EQ(findBinaryTreeNode(&empty, holdsTable), nullptr);
}

TEST_F(SourceTree, APathIsSoughtInTheRightSubtreeFirst)
{
    SourceNodePath path;
    // The match is c, not a: from the root to the bracket on its right, then to the table on the
    // bracket's left.
    findSourceNodePath(&root, isTable, path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].slot, &root);
    EXPECT_EQ(path[0].side, SourceNodePathEntry::Start);
    EXPECT_EQ(path[1].slot, &root->right);
    EXPECT_EQ(path[1].side, SourceNodePathEntry::Right);
    EXPECT_EQ(path[2].slot, &root->right->left);
    EXPECT_EQ(path[2].side, SourceNodePathEntry::Left);

    const SQLAbstractSourceComponent* a = root->left->left->value.get();
    findSourceNodePath(
        &root, [a](auto* source) { return source == a; }, path);
    // The three entries for c stay, and three for a follow: index 3 is the root again, 4 the comma
    // join and 5 the table.
    ASSERT_EQ(path.size(), 6u) << "a search appends to what the path holds";
    EXPECT_EQ(path[4].slot, &root->left);
    EXPECT_EQ(path[5].side, SourceNodePathEntry::Left);

    findSourceNodePath(
        &root, [](auto*) { return false; }, path);
    // A search without a match leaves no partial path behind.
    EXPECT_EQ(path.size(), 6u);
}

} // namespace
} // namespace QB
