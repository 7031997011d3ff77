// The walks of a FROM tree and the names of its items. The walks run in loops, take a null root as an empty tree, and
// never enter a subquery, but for the one that says so.
#pragma once

#include "core/model/ClauseElements.h"
#include "core/model/ComponentCast.h"

#include <functional>
#include <vector>

namespace QB {

/// Calls `visit` with every component in pre-order (a node, its left subtree, its right subtree), joins and brackets
/// included.
template <class Visit>
void visitSourceComponents(const SourceNode* root, Visit&& visit)
{
    // The checks walk FROM several times after each edit: the stack of a join chain of a few dozen items grows no more.
    constexpr std::size_t UsualDepth = 32;
    std::vector<const SourceNode*> pending;
    pending.reserve(UsualDepth);
    pending.push_back(root);
    while (!pending.empty()) {
        const SourceNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        if (node->value)
            visit(node->value.get());
        pending.push_back(node->right.get());
        pending.push_back(node->left.get());
    }
}

/// Every component in pre-order, as `visitSourceComponents` meets them.
std::vector<SQLAbstractSourceComponent*> flattenSourceNodeTree(const SourceNode* root);

/// The tables of the tree and those of the subqueries in it, in any depth.
std::vector<SQLIdentifierSourceComponent*> tablesInAnyDepth(const SourceNode* root);

/// The slot that holds the first node, in pre-order, that `accepts` takes; null when there is none.
SourceSlot* findBinaryTreeNode(SourceSlot* root, const std::function<bool(const SourceNode&)>& accepts);

/// The node whose value is `source`; null when there is none.
SourceNode* nodeOfSource(SourceSlot& root, const SQLAbstractSourceComponent* source);

/// Null unless the node, which may be null, holds a join.
SQLJoinSourceNodeComponent* joinAt(const SourceNode* node);

/// A table's qualifiers followed by its name; empty for any other source.
NamePath fullNameOf(const SQLAbstractSourceComponent* source);

/// What a field must be qualified with to name the source: its alias, or else its full name.
NamePath qualifiersOf(const SQLAbstractSourceComponent& source);

/// Whether the name of the table, without its qualifiers, means it and no other item of the tree, in any letter case.
/// False for any other source.
bool isNamedAlone(const SQLAbstractSourceComponent* source, const SourceNode* root);

/// False for a text that ends with more than an alias could follow, such as a table with a hint.
bool takesAlias(const SQLAbstractSourceComponent& source);

/// The alias by which the clause names the source: its own, or the one written inside a text that takes none.
const std::string& aliasInClause(const SQLAbstractSourceComponent& source);

struct SourceNodePathEntry {
    enum Side { Left = -1, Start = 0, Right = 1 };

    SourceSlot* slot;
    Side side; ///< which child it is of the entry before it
};
using SourceNodePath = std::vector<SourceNodePathEntry>;

/// Appends the way from `root` down to the first node whose value `accepts` takes; nothing when there is none.
/// A node comes before its right subtree, and that before its left one.
void findSourceNodePath(SourceSlot* root, const std::function<bool(SQLAbstractSourceComponent*)>& accepts,
                        SourceNodePath& path);

namespace Tools {

/// The components of class `T`, left to right.
template <class T>
std::vector<T*> obtainItemSourceComponents(const SourceNode* root)
{
    std::vector<T*> items;
    visitSourceComponents(root, [&](SQLAbstractSourceComponent* component) {
        T* item = nullptr;
        if constexpr (std::is_final_v<T>)
            item = exactCast<T>(component);
        else
            item = dynamic_cast<T*>(component);
        if (item)
            items.push_back(item);
    });
    return items;
}

/// True when the tables of the clause name more than one schema. A table without a qualifier names none.
bool checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* from);

} // namespace Tools

} // namespace QB
