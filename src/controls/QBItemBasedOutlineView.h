// A tree view that holds its own items, so that its users only build them and hand them over.

#pragma once

#include "controls/QBItemBasedOutlineViewItem.h"

#include <QTreeView>

class QMimeData;

namespace QB {

/// Its actions may change or replace the items. Return is never passed on to the window.
class QBItemBasedOutlineView : public QTreeView {
    Q_OBJECT

public:
    using Item = QBItemBasedOutlineViewItem;
    using Action = std::function<void(QBItemBasedOutlineView&)>;
    using WriteBlock = std::function<bool(const std::vector<Item*>&, QMimeData&)>;

    explicit QBItemBasedOutlineView(QWidget* parent = nullptr);

    const Item::List& topLevelItems() const { return root().childItems(); }
    void setTopLevelItems(Item::List items) { root().setChildItems(std::move(items)); }
    Item* topLevelItemWithName(const QString& name) const { return root().childWithName(name); }

    template <class Subclass>
    Subclass* addTopLevelItem(std::unique_ptr<Subclass> item)
    {
        return root().addChildItem(std::move(item));
    }

    /// Deletes every top-level item that has the name of `item`.
    void removeTopLevelItem(const Item& item) { root().removeChildItem(item); }

    /// Shows the items whose name contains `filter`, and the top-level items that have such a child.
    void filterWithString(const QString& filter);

    /// The items that have a row, from top to bottom.
    std::vector<Item*> shownItems() const;

    /// Where the item's row is in the viewport; null if it has none.
    QRect rectOfItem(const Item* item) const;

    void expandItem(Item* item, bool expandChildren = false);
    bool isItemExpanded(const Item* item) const { return item && item->_isExpanded; }

    /// Selects the item and scrolls to it, without any action. Does nothing for null, for an item that is not
    /// selectable and for one without a row.
    void selectOutlineViewItem(const Item* item);
    Item* selectedItem() const;

    /// Run when the user chooses an item: by a click, also on the selected one, or by Return. Not by an arrow key.
    void setSingleClickAction(Action action) { _singleClickAction = std::move(action); }

    /// Run by a double click on a selectable item, and by Return where there is no single-click action.
    void setDoubleAction(Action action) { _doubleAction = std::move(action); }

    /// A drag starts only where it is supported and the block, having marked the drag's data, answers true.
    void setSupportDrag(bool support) { setDragDropMode(support ? DragOnly : NoDragDrop); }
    void setWriteItemToPasteboardBlock(WriteBlock block) { _writeBlock = std::move(block); }

signals:
    /// By the user or by code. Not sent when an item that a filter had hidden comes back open.
    void itemDidExpand(QB::QBItemBasedOutlineViewItem* item);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    friend class QBItemBasedOutlineViewItem;

    Item& root() const;
    void changeItems(const std::function<void()>& edit);
    void restoreExpansion(Item& parent);
    void runAction(const Action& action, const QModelIndex& index);

    OutlineModel* _model;
    Action _singleClickAction;
    Action _doubleAction;
    WriteBlock _writeBlock;
};

} // namespace QB
