// QBGXDrawnItems is the drawer's record of which item shows which source, and makes and updates those items.
// Sources are known by their instance ids; the items belong to the diagram.
#pragma once

#include "core/base/WeakRef.h"
#include "diagram/drawer/QBGXDiagramDrawerCallbacks.h"

#include <map>

namespace QB {

class GXImageResourceProvider;

namespace DiagramGX {
class QBGXBaseItemBody;
class QBGXDiagram;
class QBGXItem;
} // namespace DiagramGX

class QBGXDrawnItems {
public:
    QBGXDrawnItems(DiagramGX::QBGXDiagram& diagram, const QBGXDiagramDrawerCallbacks& callbacks,
                   const GXImageResourceProvider& images);

    /// Null for a source that has an item already, or is of a kind that gets none.
    DiagramGX::QBGXItem* add(SQLAbstractSourceComponent& component);
    /// Has the item show what its source says now, and answers whether it needs its fields anew.
    bool update(SQLAbstractSourceComponent& component);
    /// `component` need not be alive.
    void remove(const SQLAbstractSourceComponent* component);
    /// Removes the items whose sources have been destroyed.
    void removeDead();

    /// For items that someone else is about to remove. Answers those of their sources that are alive.
    std::vector<SQLAbstractSourceComponent*> forget(const std::vector<DiagramGX::QBGXItem*>& items);
    void forgetAll() { _entries.clear(); }

    std::vector<SQLAbstractSourceComponent*> components() const;
    DiagramGX::QBGXItem* itemOf(const SQLAbstractSourceComponent* component) const;
    /// Like `itemOf`, for a component that need not be alive.
    DiagramGX::QBGXItem* itemAtAddress(const SQLAbstractSourceComponent* component) const;
    SQLAbstractSourceComponent* componentOf(const DiagramGX::QBGXItem* item) const;

private:
    struct Entry {
        WeakRef<SQLAbstractSourceComponent> component;
        DiagramGX::QBGXItem* item = nullptr;
    };

    std::unique_ptr<DiagramGX::QBGXBaseItemBody> makeBody(SQLAbstractSourceComponent& component) const;
    void removeItem(DiagramGX::QBGXItem* item);

    DiagramGX::QBGXDiagram& _diagram;
    const QBGXDiagramDrawerCallbacks& _callbacks;
    const GXImageResourceProvider& _images;
    std::map<QBInstanceIdPool::Id, Entry> _entries;
};

} // namespace QB
