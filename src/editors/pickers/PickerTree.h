// Builds the tree that a picker shows from the current layer and from what the engine knows of the database so far.

#pragma once

#include "editors/pickers/QBColumnSelectionNode.h"

namespace QB {

/// When set, the only FROM items to offer.
using RelatedComponents = std::optional<std::vector<WeakRef<SQLAbstractSourceComponent>>>;

/// What a picker offers.
struct PickerContents {
    enum Kind {
        Nothing,
        SelectList, ///< all fields, then each FROM item, standing for its star, with its fields
        GroupBy,    ///< the fields of each FROM item
        OrderBy,    ///< the select list's aliases, then the fields of each FROM item
        Condition,  ///< the fields of each FROM item
        Sources,    ///< the tables and views of the current schema and of the extra ones
    };

    Kind kind = Nothing;
    std::vector<std::string> extraSchemaList;
    RelatedComponents relatedComponents;
};

/// Building asks the host for nothing; it only notes what would make the tree complete.
struct PickerTree {
    QBItemBasedOutlineViewItem::List nodes;
    std::vector<NamePath> unloadedCandidates;
    std::vector<WeakRef<SQLSubquerySourceComponent>> subqueries; ///< whose fields may depend on unloaded tables

    static PickerTree build(const QBEngine& engine, const PickerContents& contents);
};

} // namespace QB
