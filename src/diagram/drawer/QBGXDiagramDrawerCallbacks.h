// QBGXDiagramDrawerCallbacks is all that the drawer asks of its owner, who fills every member. They are called on the
// main thread with components that are alive, and may edit the model and call the drawer back before they return.
// Points and rectangles are in the coordinates of the view's `documentView()`.
#pragma once

#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"
#include "core/tools/JoinQueries.h"

#include <functional>

namespace QB {

struct QBGXDiagramDrawerCallbacks {
    using Source = SQLAbstractSourceComponent;
    using Sources = std::vector<Source*>;
    using Join = SQLJoinSourceNodeComponent;
    using Comparison = SQLCompareConditionComponent;
    using Condition = SQLAbstractConditionComponent;
    using Subquery = SQLSubquerySourceComponent;

    /// When the first object arrives, and when the last one leaves.
    std::function<void(bool diagramIsEmpty)> changeDiagramHintVisibility;
    /// The list may be empty. The drawer has already forgotten the items.
    std::function<void(Sources&)> removeItemComponents;
    /// The two sources that a join connects when none of its conditions tells.
    std::function<void(Join*, Source*& left, Source*& right)> obtainJoinComponentDisplayInfo;
    std::function<void(Source*, int x, int y, int width, int height)> editItemComponentAlias;
    std::function<void(Subquery*)> openSubqueryLayer;
    std::function<std::string(Subquery*)> obtainSubquerySQL;
    std::function<void(Subquery*, int x, int y, int width, int height)> editSubquerySQL;
    /// The empty field name is the star.
    std::function<void(Source*, const std::string& field, bool selected)> changeItemComponentFieldSelection;
    std::function<void(Source*, const std::string& field, CompareOp)> addWhereItemFieldComparison;
    std::function<void(Source*, const std::string& field)> addGroupByItemField;
    std::function<void(Source*, const std::string& field, OrderDirection)> addOrderByItemField;
    /// Asks for field lists, which arrive now or later through `updateAllComponentsUsingIdentifier`.
    std::function<void(const Sources&)> refreshItemComponents;
    /// The fields that the join's comparisons compare, as the SQL writes them.
    std::function<void(Join*, std::vector<Tools::SQL::ComparedFields>&)> obtainJoinComparedFields;
    /// A field was dropped on a field of another item; an empty name is the row of all fields.
    std::function<void(Source*, const std::string& field, Source*, const std::string& otherField)>
        makeJoinLinkIfNecessary;
    /// The comparison of a link between fields; null for the link of the whole join, and for a typed condition.
    std::function<void(Join*, Comparison*, int x, int y, bool fullEditor)> editJoinComponent;
    /// With the condition of a link between fields, or null for the whole join; the list may be empty.
    std::function<void(const std::vector<std::pair<Join*, Condition*>>&)> removeJoinComponents;
    /// Sorts the sources into those on the join's left and those on its right.
    std::function<void(Join*, const Sources&, Sources& left, Sources& right)> checkItemComponentsSideOnJoinComponent;
    std::function<void(AbstractQueryComponent*, bool focused)> changeComponentFocus;
};

} // namespace QB
