/*
 * Connects the query model with the diagram: calls about components become items and links, and
 * what the user does in the diagram becomes calls on `_callbacks`. `_items` and `_links` keep
 * track of which component belongs to which drawn object, and most traffic in either direction is
 * translated through them. `setupDiagram` has to run first, because it creates the diagram and
 * both of these. The links are built on the items, so clearing and dropping start with the links.
 */
#include "diagram/drawer/QBGXDiagramDrawer.h"

#include "core/engine/QBIdentifierCandidate.h"
#include "core/model/Components.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/drawer/QBGXDiagramSaveLoadHandler.h"
#include "diagram/drawer/QBGXDrawnItems.h"
#include "diagram/drawer/QBGXDrawnJoinLinks.h"
#include "diagram/items/QBGXDatabaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/links/QBGXJoinLink.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/DrawingTools.h"
#include "platform/gx/GXControl.h"

namespace QB {

using DiagramGX::QBGXDatabaseItemBody;
using DiagramGX::QBGXDiagram;
using DiagramGX::QBGXItem;
using DiagramGX::QBGXJoinLink;

namespace {

QBGXDatabaseItemBody::DatabaseObjectType objectTypeOf(const QBIdentifierCandidate* candidate)
{
    using enum QBGXDatabaseItemBody::DatabaseObjectType;
    // A null candidate counts as having no type and ends in `Unknown`, so the result of a lookup
    // can be passed in unchecked.
    switch (candidate ? candidate->type : IdentifierTypeNone) {
    case IdentifierTypeTable:
        return Table;
    case IdentifierTypeView:
        return View;
    case IdentifierTypeMaterializedView:
        return MaterializedView;
    default:
        return Unknown;
    }
}

/// The name of the candidate's schema, or its own if it is one; empty without a schema.
std::string schemaNameOf(const QBIdentifierCandidate* candidate)
{
    while (candidate && candidate->type != IdentifierTypeSchema)
        candidate = candidate->parent;
    return candidate ? candidate->name : std::string();
}

} // namespace

QBGXDiagramDrawer::QBGXDiagramDrawer() : _saveLoadHandler(std::make_unique<QBGXDiagramSaveLoadHandler>()) {}

QBGXDiagramDrawer::~QBGXDiagramDrawer() = default;

GXControl* QBGXDiagramDrawer::gxControl() const
{
    return gxContext().getControl();
}

QBGXDiagram& QBGXDiagramDrawer::diagram() const
{
    // The static cast relies on `setupDiagram` having made a QBGXDiagram the active one, so
    // nothing may call this earlier.
    return *static_cast<QBGXDiagram*>(gxContext().getActiveDiagram());
}

void QBGXDiagramDrawer::setupDiagram(GXControl& control, const Callbacks& callbacks)
{
    // The order of these steps matters. Registering reads `_callbacks`, the two helpers need
    // `diagram()`, which works only once the diagram is active, and `_links` is given `*_items`.
    _callbacks = callbacks;
    registerContextCallbacks();
    gxContext().setActiveDiagram(control, std::make_unique<QBGXDiagram>(gxContext()));
    _items = std::make_unique<QBGXDrawnItems>(diagram(), _callbacks, gxImageResourceProvider());
    _links = std::make_unique<QBGXDrawnJoinLinks>(diagram(), _callbacks, *_items);
    updateDiagramBackgroundColor();
}

void QBGXDiagramDrawer::resetDiagram()
{
    // Both helpers forget their objects before the diagram clears its children, so that no entry
    // outlives its item or link.
    _links->forgetAll();
    _items->forgetAll();
    diagram().clearChildren();
    resetDiagramScroller();
}

void QBGXDiagramDrawer::resetDiagramScroller()
{
    if (GXControl* control = gxControl())
        control->setScrollPosition({0, 0});
}

void QBGXDiagramDrawer::switchToTableRelationMode()
{
    diagram().setRelationMode(JoinLinkRelationModeTable);
}

void QBGXDiagramDrawer::switchToFieldRelationMode()
{
    diagram().setRelationMode(JoinLinkRelationModeField);
}

void QBGXDiagramDrawer::updateDiagramBackgroundColor()
{
    diagram().setBackgroundColor(DiagramGX::DiagramColorTheme::currentTheme().background);
    if (GXControl* control = gxControl())
        control->viewport()->update();
}

// Following the model

void QBGXDiagramDrawer::removeDeadComponents()
{
    _links->removeDead();
    _items->removeDead();
}

std::vector<SQLAbstractSourceComponent*> QBGXDiagramDrawer::componentsInDiagram()
{
    // Comes first, so that the list holds no component that has died. Sources precede joins in the
    // result.
    removeDeadComponents();
    std::vector<SQLAbstractSourceComponent*> components = _items->components();
    for (SQLJoinSourceNodeComponent* join : _links->joins())
        components.push_back(join);
    return components;
}

void QBGXDiagramDrawer::addComponentToDiagram(SQLAbstractSourceComponent* component, int x, int y)
{
    // The position matters for items only, as a join's link gets none. A null component fails both
    // tests and nothing happens.
    if (auto* join = dynamic_cast<SQLJoinSourceNodeComponent*>(component))
        _links->addOrUpdate(*join);
    else if (component)
        addItemComponentInDiagram(*component, x, y);
}

void QBGXDiagramDrawer::addItemComponentInDiagram(SQLAbstractSourceComponent& component, int x, int y)
{
    QBGXItem* item = _items->add(component);
    if (!item)
        return;
    placeItem(*item, x, y);
    if (dynamic_cast<SQLSubquerySourceComponent*>(&component))
        _callbacks.refreshItemComponents({&component});
}

void QBGXDiagramDrawer::placeItem(QBGXItem& item, int x, int y)
{
    using namespace DiagramGX::Tools::Geometry;
    GXControl* control = gxControl();
    // Without a control there is no way to convert x and y, so the item gets an automatic place
    // then too. Otherwise both values must be `AutomaticPosition`; one alone is taken as a
    // coordinate.
    if (!control || (x == AutomaticPosition && y == AutomaticPosition)) {
        diagram().autoLayoutChild(item);
    } else {
        // The grip is the centre of the title bar, measured from the item's corner, so that the
        // title bar lands under the drop point. With a grip of (60, 12) and a drop at the
        // diagram's (200, 100), the corner goes to (140, 88), unless the bounds push it back.
        const GXPoint grip = item.calculateItemBodyRectInBoundingRect().topLeft() +
                             obtainRectCenterPoint(item.itemBody().getTitleBarRectInBoundingRect());
        const GXRect dropped(control->controlSpaceToDiagramSpace({x, y}) - grip, item.getRect().size());
        item.setRect(movedInto(dropped, diagram().getBoundingRect()));
    }
    // Applies to automatic places as well, since these can lie far to the right of the visible
    // part.
    if (control)
        control->scrollToVisible(item.getRect());
}

void QBGXDiagramDrawer::removeComponentFromDiagram(const SQLAbstractSourceComponent* component)
{
    removeDeadComponents();
    // Both are asked, since the component may be a join or a source.
    _links->remove(component);
    _items->remove(component);
}

void QBGXDiagramDrawer::updateComponentInDiagram(SQLAbstractSourceComponent* component)
{
    if (auto* join = dynamic_cast<SQLJoinSourceNodeComponent*>(component))
        _links->addOrUpdate(*join);
    else if (component && _items->update(*component))
        _callbacks.refreshItemComponents({component});
}

void QBGXDiagramDrawer::updateFieldSelectionOfComponent(const SQLAbstractSourceComponent* component,
                                                        const std::vector<std::string>& fields)
{
    if (QBGXItem* item = itemOfComponent(component))
        item->itemBody().setSelectedFieldNames(fields);
}

void QBGXDiagramDrawer::updateItemComponentIdentifierInDiagram(SQLAbstractSourceComponent* component,
                                                               const QBIdentifierCandidate* candidate)
{
    QBGXItem* item = itemOfComponent(component);
    auto* body = item ? dynamic_cast<QBGXDatabaseItemBody*>(&item->itemBody()) : nullptr;
    // Ends the update for a component without an item, and for an item whose body does not show a
    // database object.
    if (!body)
        return;
    const bool needsFields = _items->update(*component);
    if (candidate)
        updateComponentsOnIdentifierUpdate({body}, *candidate);
    // A candidate with children makes the request needless, because
    // `updateComponentsOnIdentifierUpdate` takes a table's field names from them.
    if (needsFields && (!candidate || candidate->children.empty()))
        _callbacks.refreshItemComponents({component});
}

void QBGXDiagramDrawer::updateAllComponentsUsingIdentifier(const QBIdentifierCandidate* candidate)
{
    if (!candidate)
        return;
    // A body must match the schema and, unless the candidate is a schema itself, the object name
    // too. A candidate for table t in schema s reaches the items that show s.t, and one for s
    // reaches all items of s.
    const std::string schema = schemaNameOf(candidate);
    std::vector<QBGXDatabaseItemBody*> bodies;
    for (QBGXItem* item : diagram().childrenOfClass<QBGXItem>()) {
        auto* body = dynamic_cast<QBGXDatabaseItemBody*>(&item->itemBody());
        if (body && body->schemaName() == schema &&
            (candidate->type == IdentifierTypeSchema || body->objectName() == candidate->name))
            bodies.push_back(body);
    }
    // Called even with an empty list, because a subquery's item is found through the candidate and
    // not through the bodies.
    updateComponentsOnIdentifierUpdate(bodies, *candidate);
}

void QBGXDiagramDrawer::updateComponentsOnIdentifierUpdate(const std::vector<QBGXDatabaseItemBody*>& bodies,
                                                           const QBIdentifierCandidate& candidate)
{
    // The joins come second, so that they are updated against the new field list.
    const auto showFields = [&](QBGXItem& item) {
        item.itemBody().setFieldNameList(candidate.childNames());
        _links->updateJoinsOf(item);
    };
    // What the children mean depends on the type. Those of a table-like candidate or a subquery
    // are the fields to show, while those of a schema are its objects, from which each body takes
    // only its type.
    if (isTableLike(candidate.type)) {
        for (QBGXDatabaseItemBody* body : bodies) {
            body->setDatabaseObjectType(objectTypeOf(&candidate));
            showFields(*body->getParentItem());
        }
    } else if (candidate.type == IdentifierTypeSchema) {
        for (QBGXDatabaseItemBody* body : bodies)
            body->setDatabaseObjectType(objectTypeOf(candidate.childNamed(body->objectName())));
    } else if (candidate.type == IdentifierTypeSubquery) {
        if (QBGXItem* item = _items->itemAtAddress(static_cast<SQLSubquerySourceComponent*>(candidate.contextData)))
            showFields(*item);
    }
}

QBGXItem* QBGXDiagramDrawer::itemOfComponent(const SQLAbstractSourceComponent* component) const
{
    return _items->itemOf(component);
}

SQLAbstractSourceComponent* QBGXDiagramDrawer::componentOfItem(const QBGXItem* item) const
{
    return _items->componentOf(item);
}

// From the diagram to the callbacks

void QBGXDiagramDrawer::registerContextCallbacks()
{
    using namespace DiagramGX;
    // The lambdas capture `this`, so the context must not call them once the drawer is gone.
    QBGXContext& context = gxContext();
    context.registerWillRemoveItemsCallback([this](const std::vector<QBGXItem*>& items) { willRemoveItems(items); });
    context.registerWillRemoveJoinLinksCallback(
        [this](const std::vector<QBGXJoinLink*>& links) { willRemoveJoinLinks(links); });
    context.registerChangeObjectSelectionCallback(
        [this](QBGXObject& object, bool selected) { changeObjectSelection(object, selected); });
    context.registerRequestEditAliasCallback(
        [this](QBGXBaseItemBody& body) { editAliasAt(body.getParentItem(), body); });
    context.registerRequestEditJoinCallback([this](QBGXJoinLink& link) { editJoinLink(link, true); });
    context.registerRequestMakeJoinLinkIfNecessaryCallback([this](const QBGXItemField& from, const QBGXItemField& to) {
        SQLAbstractSourceComponent* source = componentOfItem(from.item);
        SQLAbstractSourceComponent* target = componentOfItem(to.item);
        // A join needs a component at both ends; if either item has none, the drag ends without a
        // request.
        if (source && target)
            _callbacks.makeJoinLinkIfNecessary(source, from.name, target, to.name);
    });
    // Handed over as it is now and not looked up through `this` at each call, so `_callbacks` must
    // be filled before this method runs.
    context.registerRequestChangeDiagramHintVisibilityCallback(_callbacks.changeDiagramHintVisibility);
}

void QBGXDiagramDrawer::willRemoveItems(const std::vector<QBGXItem*>& items)
{
    // The items are forgotten before the callback runs, so if the model answers by removing the
    // same components, they are no longer found here. The diagram takes the items themselves out
    // afterwards.
    std::vector<SQLAbstractSourceComponent*> components = _items->forget(items);
    if (_callbacks.removeItemComponents)
        _callbacks.removeItemComponents(components);
}

void QBGXDiagramDrawer::willRemoveJoinLinks(const std::vector<QBGXJoinLink*>& links)
{
    // Forgotten first, as with the items. The keys that come back tell the model which joins and
    // conditions the links stood for.
    const std::vector<QBGXDrawnJoinLinks::Key> keys = _links->forget(links);
    if (_callbacks.removeJoinComponents)
        _callbacks.removeJoinComponents(keys);
}

void QBGXDiagramDrawer::changeObjectSelection(const DiagramGX::QBGXObject& object, bool selected) const
{
    AbstractQueryComponent* component = componentOfItem(dynamic_cast<const QBGXItem*>(&object));
    // An item has set the component above, and a link sets it here. If the link's key names a
    // condition, that gets the focus, otherwise the join does. The cast gives both arms of the
    // choice a common type.
    if (const auto key = _links->keyOf(dynamic_cast<const QBGXJoinLink*>(&object)))
        component = key->second ? static_cast<AbstractQueryComponent*>(key->second) : key->first;
    if (component)
        _callbacks.changeComponentFocus(component, selected);
}

// Editors are placed by the control's coordinates, so the object's own rectangle has to be
// translated before a callback gets it.
QRect QBGXDiagramDrawer::rectInControl(const GXObject& object) const
{
    return gxControl()->translateRectToControlSpace(object.getBoundingRect(), object);
}

void QBGXDiagramDrawer::editAliasAt(const QBGXItem* item, const GXObject& anchor) const
{
    // The item says whose alias is edited, the anchor only where: the body for a request from the
    // diagram, the whole item for `editAlias`.
    if (SQLAbstractSourceComponent* component = componentOfItem(item)) {
        const QRect rect = rectInControl(anchor);
        _callbacks.editItemComponentAlias(component, rect.x(), rect.y(), rect.width(), rect.height());
    }
}

void QBGXDiagramDrawer::editAlias(const QBGXItem& item) const
{
    editAliasAt(&item, item);
}

void QBGXDiagramDrawer::editSubquery(const QBGXItem& item) const
{
    // The cast gives null both for an item without a component and for one that is no subquery, so
    // either is passed over.
    if (auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(componentOfItem(&item))) {
        const QRect rect = rectInControl(item);
        _callbacks.editSubquerySQL(subquery, rect.x(), rect.y(), rect.width(), rect.height());
    }
}

void QBGXDiagramDrawer::editJoinLink(const QBGXJoinLink& link, bool fullEditor) const
{
    if (const auto key = _links->keyOf(&link)) {
        // A null target translates the link's centre into the diagram's coordinates, which is what
        // the conversion to the control expects.
        const GXControlPoint point =
            gxControl()->diagramSpaceToControlSpace(link.translatePoint(link.obtainCenterPoint(), nullptr));
        // The condition is passed as null if the key has none or if it is not a comparison. The
        // join alone is then handed to the editor.
        _callbacks.editJoinComponent(key->first, dynamic_cast<SQLCompareConditionComponent*>(key->second), point.x(),
                                     point.y(), fullEditor);
    }
}

// Like the two methods after it, this swaps the item for its component and does nothing if there
// is none.
void QBGXDiagramDrawer::addWhereItemFieldComparison(const QBGXItem& item, const std::string& field, CompareOp op) const
{
    if (SQLAbstractSourceComponent* component = componentOfItem(&item))
        _callbacks.addWhereItemFieldComparison(component, field, op);
}

void QBGXDiagramDrawer::addGroupByItemField(const QBGXItem& item, const std::string& field) const
{
    if (SQLAbstractSourceComponent* component = componentOfItem(&item))
        _callbacks.addGroupByItemField(component, field);
}

void QBGXDiagramDrawer::addOrderByItemField(const QBGXItem& item, const std::string& field,
                                            OrderDirection direction) const
{
    if (SQLAbstractSourceComponent* component = componentOfItem(&item))
        _callbacks.addOrderByItemField(component, field, direction);
}

// The saved layout

void QBGXDiagramDrawer::saveDiagramLayout(const AbstractTopLevelQueryComponent* layer)
{
    _saveLoadHandler->saveDiagramLayout(layer, diagram());
}

void QBGXDiagramDrawer::loadDiagramLayout(const AbstractTopLevelQueryComponent* layer)
{
    _saveLoadHandler->loadDiagramLayout(layer, diagram());
    // Has to wait until the saved arrangement is in place, since only then does it show which
    // automatic places are covered.
    diagram().keepAutomaticPlacesFree();
}

std::string QBGXDiagramDrawer::obtainJsonString(const LayerPaths& paths) const
{
    return _saveLoadHandler->obtainJsonString(paths);
}

bool QBGXDiagramDrawer::loadJsonString(const std::string& text, const LayerPaths& paths)
{
    // Only the handler receives the text. The diagram is not passed along, so what was read shows
    // there once `loadDiagramLayout` runs.
    return _saveLoadHandler->loadJsonString(text, paths);
}

} // namespace QB
