// QBGXDrawnJoinLinks is the drawer's record of which link shows which join, and decides what the links connect. A join
// has one link between two items, and one between two fields for each comparison that its SQL writes across its two
// sides. Components are known by their instance ids; the links belong to the diagram.
#pragma once

#include "core/base/WeakRef.h"
#include "diagram/drawer/QBGXDiagramDrawerCallbacks.h"

#include <map>
#include <optional>
#include <tuple>

namespace QB {

class QBGXDrawnItems;

namespace DiagramGX {
class QBGXDiagram;
class QBGXItem;
class QBGXJoinLink;
} // namespace DiagramGX

class QBGXDrawnJoinLinks {
public:
    /// The condition that writes the comparison of a link between fields; null for the link of the whole join.
    using Key = std::pair<SQLJoinSourceNodeComponent*, SQLAbstractConditionComponent*>;

    QBGXDrawnJoinLinks(DiagramGX::QBGXDiagram& diagram, const QBGXDiagramDrawerCallbacks& callbacks,
                       const QBGXDrawnItems& items);

    /// Gives the join the links it should have now; a comma has none.
    void addOrUpdate(SQLJoinSourceNodeComponent& join);
    /// Does so for every join that touches `item`, whose fields have changed.
    void updateJoinsOf(const DiagramGX::QBGXItem& item);
    /// Removes the links of `component` if it is a join. It need not be alive.
    void remove(const SQLAbstractSourceComponent* component);
    /// Removes the links whose join or comparison has been destroyed.
    void removeDead();

    /// For links that someone else is about to remove. Answers the keys of those whose components are alive.
    std::vector<Key> forget(const std::vector<DiagramGX::QBGXJoinLink*>& links);
    void forgetAll() { _entries.clear(); }

    std::vector<SQLJoinSourceNodeComponent*> joins() const;
    /// None when the link is unknown or its join or comparison is gone.
    std::optional<Key> keyOf(const DiagramGX::QBGXJoinLink* link) const;

private:
    struct Entry {
        WeakRef<SQLJoinSourceNodeComponent> join;
        WeakRef<SQLAbstractConditionComponent> condition;
        DiagramGX::QBGXJoinLink* link = nullptr;

        bool isDead() const { return join.expired() || condition.expired(); }
    };

    /// One end of a comparison.
    struct FieldEnd {
        DiagramGX::QBGXItem* item = nullptr;
        std::string field;
    };

    /// A comparison of a field on the join's left side with one on its right side.
    struct Span {
        SQLAbstractConditionComponent* condition = nullptr;
        int place = 0; ///< among the comparisons that the text of a typed condition holds
        FieldEnd left;
        FieldEnd right;
    };

    std::vector<Span> spansOf(SQLJoinSourceNodeComponent& join) const;
    /// The link, and whether it had to be made.
    std::pair<DiagramGX::QBGXJoinLink&, bool> linkFor(SQLJoinSourceNodeComponent& join,
                                                      SQLAbstractConditionComponent* condition, int place = 0);
    DiagramGX::QBGXJoinLink& updateTableLink(SQLJoinSourceNodeComponent& join, const std::vector<Span>& spans);
    DiagramGX::QBGXJoinLink& updateFieldLink(SQLJoinSourceNodeComponent& join, const Span& span);
    void removeIf(const std::function<bool(const Entry&)>& isDoomed);

    DiagramGX::QBGXDiagram& _diagram;
    const QBGXDiagramDrawerCallbacks& _callbacks;
    const QBGXDrawnItems& _items;
    /// By join, then condition and place.
    std::map<std::tuple<QBInstanceIdPool::Id, QBInstanceIdPool::Id, int>, Entry> _entries;
};

} // namespace QB
