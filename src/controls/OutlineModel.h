// Presents the items of a `QBItemBasedOutlineView` that pass its filter as a Qt item model.

#pragma once

#include "controls/QBItemBasedOutlineViewItem.h"

#include <QAbstractItemModel>

namespace QB {

/// An item's children are filtered when they are first asked for, so closed branches cost next to nothing.
class OutlineModel : public QAbstractItemModel {
public:
    using Item = QBItemBasedOutlineViewItem;

    explicit OutlineModel(QBItemBasedOutlineView* view);

    /// The unseen item whose children are the top level.
    Item& root() const { return *_root; }

    /// Runs an edit of the items or the filter. Selection and expansion follow the items that are still shown after
    /// it; items that it takes out must outlive the call.
    void change(const std::function<void()>& edit);

    /// For an edit that `change` runs.
    void setFilter(const QString& filter) { _filter = filter; }

    /// Null for the invalid index.
    static Item* itemAt(const QModelIndex& index) { return static_cast<Item*>(index.internalPointer()); }

    /// Invalid for an item that is not in this model or does not pass the filter.
    QModelIndex indexOf(const Item* item) const;

    const std::vector<Item*>& shownChildren(Item& parent) const;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex&) const override { return 1; }
    bool hasChildren(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Item& itemOrRoot(const QModelIndex& index) const { return index.isValid() ? *itemAt(index) : *_root; }

    std::unique_ptr<Item> _root = std::make_unique<Item>();
    QString _filter;
    unsigned long _layout = 1; ///< counts the changes
};

} // namespace QB
