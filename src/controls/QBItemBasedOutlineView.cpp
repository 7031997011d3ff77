/*
 * Ties a Qt tree to a model of items and keeps its open rows in step with the flag `_isExpanded`
 * that each item carries. The expanded and collapsed signals write that flag, and
 * `restoreExpansion` reads it back after a change. Edits of items inside a view arrive at
 * `changeItems`, which runs them through the model, reopens rows and lays out at once. Clicks,
 * double clicks and Return meet in `runAction`, which acts only on the selected item.
 */
#include "controls/QBItemBasedOutlineView.h"

#include "controls/OutlineModel.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyledItemDelegate>

namespace QB {

namespace {

constexpr QSize IconSize(16, 16);
constexpr int Indentation = 16;
constexpr int RowPadding = 3;

class RoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The taller of text and icon, with padding above and below: a 14-pixel font gives 16 + 6
        // = 22, a 20-pixel one 26.
        const int height = std::max(option.fontMetrics.height(), IconSize.height()) + 2 * RowPadding;
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }
};

} // namespace

QBItemBasedOutlineView::QBItemBasedOutlineView(QWidget* parent) : QTreeView(parent), _model(new OutlineModel(this))
{
    setModel(_model);
    setItemDelegate(new RoomyRows(this));
    setHeaderHidden(true);
    // Holds because `RoomyRows` takes the height from the view's font and not from the index, so
    // one measured row stands for all.
    setUniformRowHeights(true);
    setIconSize(IconSize);
    setIndentation(Indentation);
    setFrameShape(NoFrame);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { runAction(_singleClickAction, index); });
    connect(this, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { runAction(_doubleAction, index); });
    connect(this, &QTreeView::collapsed, this,
            [](const QModelIndex& index) { OutlineModel::itemAt(index)->_isExpanded = false; });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        Item* item = OutlineModel::itemAt(index);
        // `std::exchange` gives the former flag, so the signal is sent only when a closed item
        // opens. `restoreExpansion` opens items whose flag is already true and so stays silent.
        if (!std::exchange(item->_isExpanded, true))
            emit itemDidExpand(item);
    });
}

void QBItemBasedOutlineView::filterWithString(const QString& filter)
{
    changeItems([&] { _model->setFilter(filter); });
}

std::vector<QBItemBasedOutlineView::Item*> QBItemBasedOutlineView::shownItems() const
{
    std::vector<Item*> items;
    // `indexBelow` steps through the rows as laid out, so the children of closed items are passed
    // over.
    for (QModelIndex index = _model->index(0, 0, {}); index.isValid(); index = indexBelow(index))
        items.push_back(OutlineModel::itemAt(index));
    return items;
}

QRect QBItemBasedOutlineView::rectOfItem(const Item* item) const
{
    return visualRect(_model->indexOf(item));
}

void QBItemBasedOutlineView::expandItem(Item* item, bool expandChildren)
{
    // Expanding emits `itemDidExpand`, and a receiver may change the items. A persistent index
    // follows its row or turns invalid, which ends the loop below; the row count is asked anew on
    // each pass for the same reason.
    const QPersistentModelIndex index = _model->indexOf(item);
    if (!index.isValid() || !_model->hasChildren(index))
        return;

    // With a layout pending, the tree only notes what is open, instead of laying itself out for each item.
    scheduleDelayedItemsLayout();
    expand(index);
    for (int row = 0; expandChildren && index.isValid() && row < _model->rowCount(index); ++row)
        expandItem(OutlineModel::itemAt(_model->index(row, 0, index)), true);
}

void QBItemBasedOutlineView::selectOutlineViewItem(const Item* item)
{
    const QModelIndex index = _model->indexOf(item);
    if (!index.isValid() || !item->selectable())
        return;
    // `scrollTo` would open closed parents by itself, so an item below a closed ancestor is left
    // alone.
    for (const Item* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->_isExpanded)
            return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QBItemBasedOutlineView::Item* QBItemBasedOutlineView::selectedItem() const
{
    return OutlineModel::itemAt(selectionModel()->selectedIndexes().value(0));
}

QItemSelectionModel::SelectionFlags QBItemBasedOutlineView::selectionCommand(const QModelIndex& index,
                                                                             const QEvent* event) const
{
    // A click on an unselectable row leaves the old selection standing, and `runAction` then
    // ignores the click because the two items differ.
    if (!_model->flags(index).testFlag(Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void QBItemBasedOutlineView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTreeView::initViewItemOption(option);
    option->palette.setColor(QPalette::Highlight, Theme::selectionColor());
    // Selected text keeps the ordinary text colour, since the highlight behind it is the theme's
    // own.
    option->palette.setColor(QPalette::HighlightedText, palette().color(QPalette::Text));
}

void QBItemBasedOutlineView::keyPressEvent(QKeyEvent* event)
{
    if (!isReturnKey(*event)) {
        QTreeView::keyPressEvent(event);
        return;
    }
    runAction(_singleClickAction ? _singleClickAction : _doubleAction, currentIndex());
}

void QBItemBasedOutlineView::startDrag(Qt::DropActions)
{
    Item* item = selectedItem();
    auto data = std::make_unique<QMimeData>();
    // The block is asked last, once there is an item to write. When it declines, `data` is deleted
    // here; otherwise the drag takes it over.
    if (!item || !_writeBlock || !_writeBlock({item}, *data))
        return;

    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->setPixmap(viewport()->grab(rectOfItem(item)));
    drag->exec(Qt::CopyAction);
}

QBItemBasedOutlineView::Item& QBItemBasedOutlineView::root() const
{
    return _model->root();
}

void QBItemBasedOutlineView::changeItems(const std::function<void()>& edit)
{
    // The order matters: the model changes first, then rows are opened for the new items, then the
    // layout drops the old rows.
    _model->change(edit);
    restoreExpansion(root());
    // The rows of the old layout point to items that may be deleted as soon as this returns.
    doItemsLayout();
}

void QBItemBasedOutlineView::restoreExpansion(Item& parent)
{
    for (const auto& child : parent.childItems()) {
        // Branches below a closed child are not visited. `expand` ignores an invalid index, so an
        // item without a row does no harm.
        if (!child->_isExpanded)
            continue;
        expand(_model->indexOf(child.get()));
        restoreExpansion(*child);
    }
}

void QBItemBasedOutlineView::runAction(const Action& action, const QModelIndex& index)
{
    // Comparing with the selection keeps actions from running for an unselectable row, or for a
    // current row that Return finds unselected.
    if (action && index.isValid() && OutlineModel::itemAt(index) == selectedItem())
        action(*this);
}

} // namespace QB
