/*
 * Walks the FROM tree and works out the names by which its items are known. The searches keep
 * their pending nodes in a vector instead of recursing, and the order in which children are pushed
 * decides which is visited first. Searches that return a slot let the caller replace or detach the
 * subtree there, while the others return plain pointers that own nothing. The name functions build
 * on one another: an alias wins, and only without one does a table's full name count.
 */
#include "core/model/SourceTree.h"

#include "core/base/Strings.h"
#include "core/model/ComponentCast.h"
#include "core/model/SQLSelectStmtComponent.h"
#include "core/model/sources/SQLAnyExpressionSourceComponent.h"
#include "core/model/sources/SQLIdentifierSourceComponent.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"
#include "core/model/sources/SQLSubquerySourceComponent.h"

#include <algorithm>

namespace QB {

std::vector<SQLAbstractSourceComponent*> flattenSourceNodeTree(const SourceNode* root)
{
    std::vector<SQLAbstractSourceComponent*> components;
    visitSourceComponents(root, [&](SQLAbstractSourceComponent* component) { components.push_back(component); });
    return components;
}

std::vector<SQLIdentifierSourceComponent*> tablesInAnyDepth(const SourceNode* root)
{
    std::vector<SQLIdentifierSourceComponent*> tables;
    // The list of trees is its own queue: subqueries may nest deeper than the call stack would take.
    std::vector<const SourceNode*> trees{root};
    // Goes by index because `trees` grows inside the loop, which would invalidate iterators.
    // Tables of the outer tree therefore come before those of its subqueries, and of each subquery
    // only the FROM clause is followed.
    for (std::size_t next = 0; next < trees.size(); ++next) {
        for (SQLAbstractSourceComponent* item : flattenSourceNodeTree(trees[next])) {
            if (auto* table = exactCast<SQLIdentifierSourceComponent>(item))
                tables.push_back(table);
            else if (const auto* subquery = exactCast<SQLSubquerySourceComponent>(item);
                     subquery && subquery->statement)
                trees.push_back(subquery->statement->from.root.get());
        }
    }
    return tables;
}

SourceSlot* findBinaryTreeNode(SourceSlot* root, const std::function<bool(const SourceNode&)>& accepts)
{
    std::vector<SourceSlot*> pending{root};
    while (!pending.empty()) {
        SourceSlot* slot = pending.back();
        pending.pop_back();
        if (!slot || !*slot)
            continue;
        if (accepts(**slot))
            return slot;
        // The last slot pushed is the first taken, so right goes in before left to keep pre-order.
        pending.push_back(&(*slot)->right);
        pending.push_back(&(*slot)->left);
    }
    return nullptr;
}

SourceNode* nodeOfSource(SourceSlot& root, const SQLAbstractSourceComponent* source)
{
    const SourceSlot* slot =
        findBinaryTreeNode(&root, [source](const SourceNode& node) { return node.value.get() == source; });
    return slot ? slot->get() : nullptr;
}

SQLJoinSourceNodeComponent* joinAt(const SourceNode* node)
{
    return node ? exactCast<SQLJoinSourceNodeComponent>(node->value.get()) : nullptr;
}

NamePath fullNameOf(const SQLAbstractSourceComponent* source)
{
    const auto* table = exactCast<SQLIdentifierSourceComponent>(source);
    if (!table)
        return {};
    NamePath path = table->path;
    path.push_back(table->name);
    return path;
}

// A table `orders` with the path `sales` gives {sales, orders}; with the alias `o` it gives {o}
// alone, since the alias replaces the whole name.
NamePath qualifiersOf(const SQLAbstractSourceComponent& source)
{
    const std::string& alias = aliasInClause(source);
    return alias.empty() ? fullNameOf(&source) : NamePath{alias};
}

bool takesAlias(const SQLAbstractSourceComponent& source)
{
    const auto* text = exactCast<SQLAnyExpressionSourceComponent>(&source);
    return !text || text->takesAlias;
}

// Returns a reference into the source, so it must not outlive it or be kept across a change of the
// alias.
const std::string& aliasInClause(const SQLAbstractSourceComponent& source)
{
    const auto* text = exactCast<SQLAnyExpressionSourceComponent>(&source);
    return text && !text->takesAlias ? text->writtenAlias : source.alias;
}

void findSourceNodePath(SourceSlot* root, const std::function<bool(SQLAbstractSourceComponent*)>& accepts,
                        SourceNodePath& path)
{
    const std::size_t start = path.size();
    // Each pending slot carries the length that the path had above it. Entries already in `path`
    // count towards that length and are left untouched.
    std::vector<std::pair<SourceNodePathEntry, std::size_t>> pending{{{root, SourceNodePathEntry::Start}, start}};
    while (!pending.empty()) {
        const auto [entry, depth] = pending.back();
        pending.pop_back();
        if (!entry.slot || !*entry.slot)
            continue;
        // Drops the branch that was left behind. With root A, left B and right C, the path grows
        // to A, C; B was stored with depth 1, so C is cut off and the path becomes A, B.
        path.resize(depth);
        path.push_back(entry);
        SourceNode& node = **entry.slot;
        if (accepts(node.value.get()))
            return;
        pending.push_back({{&node.left, SourceNodePathEntry::Left}, depth + 1});
        pending.push_back({{&node.right, SourceNodePathEntry::Right}, depth + 1});
    }
    // Nothing was accepted, so the entries of the last branch tried are removed again.
    path.resize(start);
}

bool isNamedAlone(const SQLAbstractSourceComponent* source, const SourceNode* root)
{
    const auto* table = exactCast<SQLIdentifierSourceComponent>(source);
    const auto answersToIt = [table](const SQLAbstractSourceComponent* item) {
        const auto* other = exactCast<SQLIdentifierSourceComponent>(item);
        // An item answers to its alias if it has one, and a table without an alias to its name.
        // `orders` and `customers AS Orders` thus both answer to "orders".
        return Tools::String::equalsIgnoringCase(other && item->alias.empty() ? other->name : item->alias, table->name);
    };
    // A table without an alias counts itself, so 1 means that no other item shares the name.
    // `table` is tested first because the lambda reads through it.
    return table && std::ranges::count_if(flattenSourceNodeTree(root), answersToIt) == 1;
}

bool Tools::checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* from)
{
    const std::string* schema = nullptr;
    for (const auto* table :
         obtainItemSourceComponents<SQLIdentifierSourceComponent>(from ? from->root.get() : nullptr)) {
        if (table->path.empty())
            continue;
        // Only the last qualifier, the one next to the table's name, is compared, and letter case
        // matters. Comparing with the previous table is enough, as all before it agreed: a, none,
        // a, b returns true at b.
        if (schema && *schema != table->path.back())
            return true;
        schema = &table->path.back();
    }
    return false;
}

} // namespace QB
