/*
 * Maps a filtered tree of items onto Qt model indexes, each of which carries a pointer to its
 * item. The children that pass and their rows are cached in the items, stamped with a layout
 * number. `change` raises that number, which outdates every cached list at once, and
 * `shownChildren` rebuilds a list when it is next asked for. Rows, counts and indexes all come
 * from that method, so they agree.
 */
#include "controls/OutlineModel.h"

#include "controls/Conversions.h"
#include "controls/QBItemBasedOutlineView.h"

namespace QB {

OutlineModel::OutlineModel(QBItemBasedOutlineView* view) : QAbstractItemModel(view)
{
    _root->_rootOf = view;
}

void OutlineModel::change(const std::function<void()>& edit)
{
    // Views note their selection and expansion as persistent indexes on this signal, so it has to
    // come before the edit.
    emit layoutAboutToBeChanged();
    edit();
    // Raised before the first `indexOf` below, which would otherwise answer rows from before the
    // edit.
    ++_layout;

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // The stale index still holds its item's pointer, which is enough to find the new row. An item
    // that is no longer shown gets an invalid index.
    for (const QModelIndex& index : before)
        after.append(indexOf(itemAt(index)));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QModelIndex OutlineModel::indexOf(const Item* item) const
{
    // An item is shown only if its ancestors are, so the check climbs until it reaches a child of
    // the root. The root itself has no parent and gives the invalid index, Qt's sign for the top
    // level.
    if (!item || !item->_parent || (item->_parent != _root.get() && !indexOf(item->_parent).isValid()))
        return {};
    // Brings `_shown.row` up to date before it is read.
    shownChildren(*item->_parent);
    return item->_shown.row < 0 ? QModelIndex() : createIndex(item->_shown.row, 0, item);
}

const std::vector<OutlineModel::Item*>& OutlineModel::shownChildren(Item& parent) const
{
    std::vector<Item*>& shown = parent._shown.children;
    // Stamps the list as current and compares its previous stamp in one step.
    if (std::exchange(parent._shown.layout, _layout) == _layout)
        return shown;

    shown.clear();
    for (const auto& child : parent.childItems()) {
        // A top-level item also stays for the sake of a matching child, while a deeper one has to
        // match by its own name. If the second of three children fails, their rows are 0, -1 and
        // 1.
        const bool passes = _filter.isEmpty() || child->isNameContainString(_filter) ||
                            (&parent == _root.get() && child->hasMatchingChild(_filter));
        child->_shown.row = passes ? static_cast<int>(shown.size()) : -1;
        if (passes)
            shown.push_back(child.get());
    }
    return shown;
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<Item*>& shown = shownChildren(itemOrRoot(parent));
    return row >= 0 && row < std::ssize(shown) && column == 0 ? createIndex(row, 0, shown[row]) : QModelIndex();
}

QModelIndex OutlineModel::parent(const QModelIndex& index) const
{
    return indexOf(itemOrRoot(index)._parent);
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    return static_cast<int>(shownChildren(itemOrRoot(parent)).size());
}

bool OutlineModel::hasChildren(const QModelIndex& parent) const
{
    // Looks at the unfiltered children, so a closed branch need not be filtered; the answer can be
    // true where `rowCount` gives 0.
    const Item& item = itemOrRoot(parent);
    return item.forceExpandable() || !item.childItems().empty();
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    const Item& item = itemOrRoot(index);
    if (role == Qt::DisplayRole)
        return item.name().replace('\n', ' ');
    if (role == Qt::ToolTipRole)
        return plainToolTip(item.name());
    if (role == Qt::DecorationRole && !item.image().isNull())
        return item.image();
    return {};
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    return Qt::ItemIsEnabled |
           (itemAt(index)->selectable() ? Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

} // namespace QB
