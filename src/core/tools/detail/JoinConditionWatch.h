// Notes what the ON conditions of a FROM tree name before an edit, so as to tell afterwards which of them the edit has
// broken. A condition that was out of its join's reach all along, as SQLite allows, is not the edit's doing.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/WeakRef.h"
#include "core/model/ComponentsFwd.h"

#include <unordered_set>

namespace QB::Tools::Detail {

class JoinConditionWatch {
public:
    using Ids = std::unordered_set<QBInstanceIdPool::Id>;

    /// The type decides how a field's qualifiers are compared with the names of the items, as in `SourceScopes`.
    explicit JoinConditionWatch(const SourceSlot& root, DatabaseType type = DatabaseTypeNone);

    const SourceSlot& root() const { return _root; }

    /// The conditions that name an item which has gone, or has left their join's reach.
    Ids brokenConditions() const;

private:
    struct Reference {
        WeakRef<SQLJoinSourceNodeComponent> join;
        WeakRef<SQLAbstractConditionComponent> condition;
        WeakRef<SQLAbstractSourceComponent> item;
        bool wasInReach;
    };

    const SourceSlot& _root;
    std::vector<Reference> _references;
};

/// Takes these conditions out of the joins of the tree.
void removeJoinConditions(const SourceNode* root, const JoinConditionWatch::Ids& conditions);

} // namespace QB::Tools::Detail
