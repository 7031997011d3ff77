/*
 * Pairs drawn sources with the diagram items that show them, and builds, refreshes and drops those
 * items. A new item gets the body that fits its source's kind, is recorded under the source's
 * instance id, and is then filled by the same update that later changes go through. The diagram
 * owns the items, while the record holds plain pointers to them and weak references to the
 * sources, so an entry is erased before its item is removed. Lookups by id read the source and
 * need it alive; the lookup by address does not.
 */
#include "diagram/drawer/QBGXDrawnItems.h"

#include "controls/Conversions.h"
#include "core/model/Components.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/drawer/QBGXImageResourceProvider_MAC.h"
#include "diagram/items/QBGXDatabaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/items/QBGXTextBasedItemBody.h"
#include "diagram/widgets/QBGXButton.h"

namespace QB {

using namespace DiagramGX;

namespace {

/// Answers whether the body showed another table before, whose kind and fields it has now dropped.
bool showTable(QBGXDatabaseItemBody& body, const SQLIdentifierSourceComponent& table)
{
    const std::string schema = table.schemaName();
    if (body.schemaName() == schema && body.objectName() == table.name)
        return false;
    body.setSchemaName(schema);
    body.setObjectName(table.name);
    body.setDatabaseObjectType(QBGXDatabaseItemBody::DatabaseObjectType::Unknown);
    body.setFieldNameList({});
    return true;
}

} // namespace

QBGXDrawnItems::QBGXDrawnItems(QBGXDiagram& diagram, const QBGXDiagramDrawerCallbacks& callbacks,
                               const GXImageResourceProvider& images)
    : _diagram(diagram), _callbacks(callbacks), _images(images)
{}

std::unique_ptr<QBGXBaseItemBody> QBGXDrawnItems::makeBody(SQLAbstractSourceComponent& component) const
{
    if (dynamic_cast<SQLIdentifierSourceComponent*>(&component))
        return std::make_unique<QBGXDatabaseItemBody>();
    if (dynamic_cast<SQLAnyExpressionSourceComponent*>(&component))
        return std::make_unique<QBGXTextBasedItemBody>(false);
    auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(&component);
    if (!subquery)
        return nullptr;

    auto body = std::make_unique<QBGXTextBasedItemBody>(true);
    body->editButton()->setImage(_images.loadImageFromResource(ResID_BtnSubqueryEdit));
    body->editButton()->setToolTip(localizedText("Edit Subquery"));
    // The button holds a weak reference because its item can outlast the subquery until removeDead
    // runs. It also holds this object, which must therefore outlive any click.
    body->editButton()->registerOnClickCallback([this, source = WeakRef(subquery)] {
        if (source)
            _callbacks.openSubqueryLayer(source);
    });
    return body;
}

QBGXItem* QBGXDrawnItems::add(SQLAbstractSourceComponent& component)
{
    // A second item for the same source would find its id taken and stay without an entry, so a
    // known source ends here before a body is made.
    std::unique_ptr<QBGXBaseItemBody> body = itemOf(&component) ? nullptr : makeBody(component);
    if (!body)
        return nullptr;
    QBGXItem* item = _diagram.addChild(std::make_unique<QBGXItem>(std::move(body)));
    item->registerChangeFieldSelectionCallback(
        [this, source = WeakRef(&component)](const std::string& field, bool selected) {
            if (source && _callbacks.changeItemComponentFieldSelection)
                _callbacks.changeItemComponentFieldSelection(source, field, selected);
        });
    // The entry has to exist before update, which finds the item through it.
    _entries.emplace(component.instanceId(), Entry{&component, item});
    update(component);
    return item;
}

// The answer is true for a table only when its schema or name changed, for a subquery each time,
// and for an expression never. The static casts rely on makeBody having chosen the body by the
// same kinds.
bool QBGXDrawnItems::update(SQLAbstractSourceComponent& component)
{
    QBGXItem* item = itemOf(&component);
    if (!item)
        return false;
    QBGXBaseItemBody& body = item->itemBody();
    body.setObjectAlias(component.alias);
    if (auto* table = dynamic_cast<SQLIdentifierSourceComponent*>(&component))
        return showTable(static_cast<QBGXDatabaseItemBody&>(body), *table);

    auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(&component);
    static_cast<QBGXTextBasedItemBody&>(body).setText(
        subquery ? _callbacks.obtainSubquerySQL(subquery)
                 : static_cast<SQLAnyExpressionSourceComponent&>(component).expression);
    return subquery != nullptr;
}

void QBGXDrawnItems::removeItem(QBGXItem* item)
{
    forget({item});
    _diagram.removeChild(item);
}

void QBGXDrawnItems::remove(const SQLAbstractSourceComponent* component)
{
    removeItem(itemAtAddress(component));
}

void QBGXDrawnItems::removeDead()
{
    // removeItem erases from the record, so the dead items are gathered before the first one goes;
    // erasing within the loop would invalidate its iterator.
    std::vector<QBGXItem*> dead;
    for (const auto& [id, entry] : _entries) {
        if (entry.component.expired())
            dead.push_back(entry.item);
    }
    for (QBGXItem* item : dead)
        removeItem(item);
}

std::vector<SQLAbstractSourceComponent*> QBGXDrawnItems::forget(const std::vector<QBGXItem*>& items)
{
    std::vector<SQLAbstractSourceComponent*> components;
    for (const QBGXItem* item : items) {
        // The source is looked up before the entry that leads to it is erased. An item whose
        // source is dead loses its entry too, but adds nothing to the answer.
        if (SQLAbstractSourceComponent* component = componentOf(item))
            components.push_back(component);
        std::erase_if(_entries, [item](const auto& entry) { return entry.second.item == item; });
    }
    return components;
}

std::vector<SQLAbstractSourceComponent*> QBGXDrawnItems::components() const
{
    std::vector<SQLAbstractSourceComponent*> components;
    for (const auto& [id, entry] : _entries) {
        if (SQLAbstractSourceComponent* component = entry.component)
            components.push_back(component);
    }
    return components;
}

QBGXItem* QBGXDrawnItems::itemOf(const SQLAbstractSourceComponent* component) const
{
    const auto found = component ? _entries.find(component->instanceId()) : _entries.end();
    return found != _entries.end() ? found->second.item : nullptr;
}

QBGXItem* QBGXDrawnItems::itemAtAddress(const SQLAbstractSourceComponent* component) const
{
    for (const auto& [id, entry] : _entries) {
        // Only addresses are compared, so nothing is read through the pointer. The null test keeps
        // a null argument from matching an entry whose source is gone.
        if (component && entry.component.get() == component)
            return entry.item;
    }
    return nullptr;
}

SQLAbstractSourceComponent* QBGXDrawnItems::componentOf(const QBGXItem* item) const
{
    for (const auto& [id, entry] : _entries) {
        if (entry.item == item)
            return entry.component;
    }
    return nullptr;
}

} // namespace QB
