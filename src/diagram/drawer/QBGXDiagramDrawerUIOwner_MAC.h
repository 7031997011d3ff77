// QBGXDiagramDrawerUIOwner_MAC is the drawer's side of the view: it builds the context menus and runs their commands,
// supplies the cursors, and recolours the diagram when the host changes the appearance.
#pragma once

#include "core/base/NotificationCenter.h"
#include "core/model/ComponentsFwd.h"
#include "platform/gx/GXUIScrollView.h"

#include <QPointer>

class QMenu;

namespace QB {

class QBGXDiagramDrawer_MAC;

namespace DiagramGX {
class QBGXItem;
struct QBGXRightClickMenuInfo;
} // namespace DiagramGX

/// A QObject, so that the commands of a menu that is still open end with it.
class QBGXDiagramDrawerUIOwner_MAC : public QObject, public GXUIScrollViewOwner {
public:
    QBGXDiagramDrawerUIOwner_MAC(QBGXDiagramDrawer_MAC& drawer, GXUIScrollView& view);
    ~QBGXDiagramDrawerUIOwner_MAC() override;

    std::optional<QCursor> cursorFromGXCursor(GXCursor cursor) const override;
    void popupRightClickMenuWithParam(const GXMessageRightClickParam& param) override;

private:
    using MenuInfo = DiagramGX::QBGXRightClickMenuInfo;

    void fillDefaultContextMenu(QMenu& menu);
    void fillJoinContextMenu(QMenu& menu, const MenuInfo& info);
    void fillItemContextMenu(QMenu& menu, const MenuInfo& info);
    void fillAddFieldMenu(QMenu& menu, const std::string& field);
    QString obtainRefreshItemTitle() const;

    QAction* addCommand(QMenu& menu, const QString& title, std::function<void()> command);
    /// The model may change while a menu is open, so the item is looked up only when the command is chosen.
    void addItemCommand(QMenu& menu, const QString& title, std::function<void(const DiagramGX::QBGXItem&)> command);
    void addRemoveCommand(QMenu& menu);

    std::vector<SQLAbstractSourceComponent*> selectedComponents() const;
    void ibEditJoin() const;
    void changeAllSelection(bool select);

    QBGXDiagramDrawer_MAC& _drawer;
    QPointer<GXUIScrollView> _view;
    Subscription _themeSubscription;
};

} // namespace QB
