// One row of a picker's tree, and what choosing it means.

#pragma once

#include "controls/QBItemBasedOutlineViewItem.h"
#include "core/base/WeakRef.h"
#include "core/model/ComponentsFwd.h"

#include <optional>

namespace QB {

class QBEngine;

class QBColumnSelectionNode : public QBItemBasedOutlineViewItem {
public:
    /// What a node stands for. It outlasts the node, and finds its like in a tree that was built anew.
    struct Identity {
        WeakRef<SQLAbstractSourceComponent> source;      ///< the FROM item of a field or star; none for all fields
        WeakRef<SQLAbstractColumnComponent> aliasColumn; ///< the select-list column, in the group of aliases
        std::string field;
        bool isWildcard = false;
        NamePath table; ///< qualifiers and name, in the tree of schemas

        /// What a field column or a table source names; nothing for any other component.
        static std::optional<Identity> of(const AbstractQueryComponent* component, const QBEngine* engine);

        bool operator==(const Identity& other) const;
    };

    /// A node without an identity is a heading, which cannot be chosen.
    QBColumnSelectionNode(const QString& name, const QIcon& image, std::optional<Identity> identity = {});

    const std::optional<Identity>& identity() const { return _identity; }

private:
    std::optional<Identity> _identity;
};

} // namespace QB
