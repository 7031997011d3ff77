/*
 * Answers the view's requests for cursors and right-click menus, and turns a chosen menu entry
 * into calls on the drawer, its diagram or its callbacks. A right click arrives with a description
 * of what was pressed and selected, which decides the entries and is needed only while the menu is
 * filled. Each command runs through the view's `runEvent` and looks up the selection afresh,
 * because items and components may have gone by then. The object registers itself with the view on
 * construction and withdraws on destruction if the view still exists.
 */
#include "diagram/drawer/QBGXDiagramDrawerUIOwner_MAC.h"

#include "controls/Conversions.h"
#include "controls/QBResources.h"
#include "controls/Widgets.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/DisplayTexts.h"
#include "core/model/SourceTree.h"
#include "core/tools/FieldSelection.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/drawer/QBGXDiagramDrawer_MAC.h"
#include "diagram/items/QBGXDatabaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/items/QBGXTextBasedItemBody.h"

#include <QMenu>

namespace QB {

using DiagramGX::QBGXItem;

namespace {

// The hot spot is the middle of the image, in logical pixels: a 24 by 24 image gives (12, 12) at
// any pixel ratio, while the pixmap itself gets denser.
QCursor customCursor(QBCustomCursorType type, qreal pixelRatio)
{
    const QIcon image = QBResources::qbCustomCursorWithType(type);
    const QSize size = image.availableSizes().value(0);
    return QCursor(image.pixmap(size, pixelRatio), size.width() / 2, size.height() / 2);
}

// False for a database item, whose body fails the cast, and for a text-based body that is not a
// subquery.
bool isSubquery(const QBGXItem& item)
{
    const auto* body = dynamic_cast<const DiagramGX::QBGXTextBasedItemBody*>(&item.itemBody());
    return body && body->isSubquery();
}

// The alias wins; a database item without one shows its object name. Any other body without an
// alias gives an empty string, which callers must expect.
std::string displayNameOf(const QBGXItem& item)
{
    const std::string& alias = item.itemBody().objectAlias();
    const auto* body = dynamic_cast<const DiagramGX::QBGXDatabaseItemBody*>(&item.itemBody());
    return alias.empty() && body ? body->objectName() : alias;
}

/// In a menu, an ampersand marks a shortcut and a tab starts the column of shortcuts.
QString plainMenuText(const std::string& text)
{
    // "R&D" becomes "R&&D", which the menu shows as "R&D".
    return toQString(text).replace('&', "&&").replace('\t', ' ');
}

} // namespace

QBGXDiagramDrawerUIOwner_MAC::QBGXDiagramDrawerUIOwner_MAC(QBGXDiagramDrawer_MAC& drawer, GXUIScrollView& view)
    : _drawer(drawer), _view(&view)
{
    view.setOwner(this);
    // The notification may come on another thread, while the drawer is for the main thread only,
    // so the recolouring is passed over to that thread.
    _themeSubscription = NotificationCenter::defaultCenter().addObserver(
        String::ThemeDidChangeNotification, nullptr,
        [this](const Notification&) { runOnMainThread(this, [this] { _drawer.updateDiagramBackgroundColor(); }); });
}

QBGXDiagramDrawerUIOwner_MAC::~QBGXDiagramDrawerUIOwner_MAC()
{
    // The pointer turns null when the view is destroyed first, so either of the two may go before
    // the other.
    if (_view)
        _view->setOwner(nullptr);
}

// Without a value for the default cursor and the pointing hand, which leaves the choice to the
// caller. The diagonal resize cursors come from images of our own.
std::optional<QCursor> QBGXDiagramDrawerUIOwner_MAC::cursorFromGXCursor(GXCursor cursor) const
{
    switch (cursor) {
    case GXCursor::ResizeLeftRight:
        return Qt::SizeHorCursor;
    case GXCursor::ResizeUpDown:
        return Qt::SizeVerCursor;
    case GXCursor::ResizeFallingDiagonal:
        return customCursor(QBCustomCursorTypeResizeSE, _view->devicePixelRatio());
    case GXCursor::ResizeRisingDiagonal:
        return customCursor(QBCustomCursorTypeResizeNE, _view->devicePixelRatio());
    case GXCursor::OpenHand:
        return Qt::OpenHandCursor;
    case GXCursor::ClosedHand:
        return Qt::ClosedHandCursor;
    case GXCursor::Default:
    case GXCursor::PointingHand:
        break;
    }
    return std::nullopt;
}

void QBGXDiagramDrawerUIOwner_MAC::popupRightClickMenuWithParam(const GXMessageRightClickParam& param)
{
    // The pointer form of `any_cast` answers null for data of another type instead of throwing.
    // The result points into `param`, so commands must copy what they need from it, as the field
    // name is copied below.
    const auto* info = std::any_cast<MenuInfo>(&param.userData);
    if (!info)
        return;
    // No pressed object means empty space. That test has to come first, since a null pointer also
    // fails the cast to an item and would end in the join menu.
    showMenu(_view, _view->documentView()->mapToGlobal(param.controlPoint), [this, info](QMenu& menu) {
        if (!info->pressedObject)
            fillDefaultContextMenu(menu);
        else if (dynamic_cast<QBGXItem*>(info->pressedObject))
            fillItemContextMenu(menu, *info);
        else
            fillJoinContextMenu(menu, *info);
    });
}

void QBGXDiagramDrawerUIOwner_MAC::fillDefaultContextMenu(QMenu& menu)
{
    QMenu& zoomMenu = *menu.addMenu(localizedText("Zoom"));
    const auto addZoom = [&](const QString& title, void (GXControl::*zoom)(), Qt::Key key) {
        QAction* action = addCommand(zoomMenu, title, [this, zoom] { (_view.data()->*zoom)(); });
        // On macOS, Qt takes `Qt::CTRL` as the Command key.
        action->setShortcut(Qt::CTRL | key);
        action->setShortcutVisibleInContextMenu(true);
    };
    addZoom(localizedText("Zoom In"), &GXControl::zoomIn, Qt::Key_Plus);
    addZoom(localizedText("Zoom Out"), &GXControl::zoomOut, Qt::Key_Minus);
    addZoom("100%", &GXControl::resetZoom, Qt::Key_0);
}

void QBGXDiagramDrawerUIOwner_MAC::fillJoinContextMenu(QMenu& menu, const MenuInfo& info)
{
    // Editing is offered for one link only, whereas removal covers the whole selection.
    if (info.selectedObjects.size() == 1)
        addCommand(menu, localizedText("Edit Join"), [this] { ibEditJoin(); });
    addRemoveCommand(menu);
}

void QBGXDiagramDrawerUIOwner_MAC::fillItemContextMenu(QMenu& menu, const MenuInfo& info)
{
    // Counts links as well as items: one item selected together with one link is not single.
    const bool single = info.selectedObjects.size() == 1;
    // The cast relies on the caller having found an item. The component is null if it has gone,
    // and then no alias can be edited.
    const SQLAbstractSourceComponent* pressed =
        _drawer.componentOfItem(static_cast<const QBGXItem*>(info.pressedObject));
    if (single && pressed && takesAlias(*pressed))
        addItemCommand(menu, localizedText("Edit Alias"), [this](const QBGXItem& item) { _drawer.editAlias(item); });
    if (single && isSubquery(static_cast<const QBGXItem&>(*info.pressedObject)))
        addItemCommand(menu, localizedText("Edit SQL"), [this](const QBGXItem& item) { _drawer.editSubquery(item); });
    addRemoveCommand(menu);
    menu.addSeparator();

    addCommand(menu, localizedText("Select All Fields"), [this] { changeAllSelection(true); });
    addCommand(menu, localizedText("Deselect All"), [this] { changeAllSelection(false); });
    menu.addSeparator();

    // The submenu needs one item and a named field; a press that gives no field name leaves it
    // out.
    if (single && !info.fieldName.empty()) {
        fillAddFieldMenu(*menu.addMenu(localizedText("Add Field To")), info.fieldName);
        menu.addSeparator();
    }
    addCommand(menu, obtainRefreshItemTitle(),
               [this] { _drawer.callbacks().refreshItemComponents(selectedComponents()); });
}

// The commands capture the field, operator and direction by value, because they run after these
// loops and the menu's description may have ended.
void QBGXDiagramDrawerUIOwner_MAC::fillAddFieldMenu(QMenu& menu, const std::string& field)
{
    QMenu& where = *menu.addMenu("WHERE");
    for (const CompareOp op : Array::CompareOperatorList) {
        addItemCommand(where, toQString(Tools::obtainCompareOperatorText(op)), [this, field, op](const QBGXItem& item) {
            _drawer.addWhereItemFieldComparison(item, field, op);
        });
    }

    addItemCommand(*menu.addMenu("GROUP BY"), localizedText("Add Field"),
                   [this, field](const QBGXItem& item) { _drawer.addGroupByItemField(item, field); });

    QMenu& orderBy = *menu.addMenu("ORDER BY");
    for (const OrderDirection direction : {OrderDirectionAscending, OrderDirectionDescending}) {
        addItemCommand(
            orderBy, direction == OrderDirectionAscending ? "ASC" : "DESC",
            [this, field, direction](const QBGXItem& item) { _drawer.addOrderByItemField(item, field, direction); });
    }
}

// Counts items only, unlike the menu's test for a single object: three items give "Refresh 3
// Items", while one item and one link still name the item. A nameless item gives plain "Refresh".
QString QBGXDiagramDrawerUIOwner_MAC::obtainRefreshItemTitle() const
{
    const std::vector<QBGXItem*> items = _drawer.diagram().selectedItems();
    if (items.size() > 1)
        return localizedText("Refresh %d Items").replace("%d", QString::number(items.size()));
    const std::string name = items.empty() ? std::string() : displayNameOf(*items.front());
    return name.empty() ? localizedText("Refresh") : localizedText("Refresh \"%@\"").replace("%@", plainMenuText(name));
}

QAction* QBGXDiagramDrawerUIOwner_MAC::addCommand(QMenu& menu, const QString& title, std::function<void()> command)
{
    // With `this` as the context object, Qt drops the connection when this object is destroyed, so
    // the captured pointer is not used afterwards.
    return menu.addAction(title, this, [this, command = std::move(command)] { _view->runEvent(command); });
}

void QBGXDiagramDrawerUIOwner_MAC::addItemCommand(QMenu& menu, const QString& title,
                                                  std::function<void(const QBGXItem&)> command)
{
    addCommand(menu, title, [this, command = std::move(command)] {
        // These commands are offered for a single item, so the loop usually runs once, and not at
        // all if the item has left the selection meanwhile.
        for (const QBGXItem* item : _drawer.diagram().selectedItems())
            command(*item);
    });
}

void QBGXDiagramDrawerUIOwner_MAC::addRemoveCommand(QMenu& menu)
{
    addCommand(menu, localizedText("Remove"), [this] { _drawer.diagram().removeSelectedObjects(); });
}

// Items whose component has gone are skipped, so the list can be shorter than the selection, or
// empty.
std::vector<SQLAbstractSourceComponent*> QBGXDiagramDrawerUIOwner_MAC::selectedComponents() const
{
    std::vector<SQLAbstractSourceComponent*> components;
    for (const QBGXItem* item : _drawer.diagram().selectedItems()) {
        if (SQLAbstractSourceComponent* component = _drawer.componentOfItem(item))
            components.push_back(component);
    }
    return components;
}

// The selection is read when the command runs, and `true` asks for the full editor.
void QBGXDiagramDrawerUIOwner_MAC::ibEditJoin() const
{
    for (const DiagramGX::QBGXJoinLink* link : _drawer.diagram().selectedJoinLinks())
        _drawer.editJoinLink(*link, true);
}

void QBGXDiagramDrawerUIOwner_MAC::changeAllSelection(bool select)
{
    // Selecting all fields names each of them; deselecting also takes the star away.
    const bool includeWildcard = !select;
    for (SQLAbstractSourceComponent* component : selectedComponents())
        Tools::SQL::changeItemComponentAllSelection(_drawer.engine(), this, component, includeWildcard, select);
    // The components are collected again, because the edits above may have changed the model and
    // left the earlier list out of date.
    _drawer.callbacks().refreshItemComponents(selectedComponents());
}

} // namespace QB
