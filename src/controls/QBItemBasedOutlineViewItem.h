// One node of a `QBItemBasedOutlineView`. It owns its children, and tells its view whenever it changes.

#pragma once

#include <QIcon>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace QB {

class OutlineModel;
class QBItemBasedOutlineView;

/// Every change of an item in a view lays the view out again, so many children are best added in one call, or before
/// their parent joins the view.
class QBItemBasedOutlineViewItem {
public:
    using List = std::vector<std::unique_ptr<QBItemBasedOutlineViewItem>>;

    explicit QBItemBasedOutlineViewItem(const QString& name = {}, const QIcon& image = {});
    QBItemBasedOutlineViewItem(const QBItemBasedOutlineViewItem&) = delete;
    QBItemBasedOutlineViewItem& operator=(const QBItemBasedOutlineViewItem&) = delete;
    virtual ~QBItemBasedOutlineViewItem();

    /// What is shown and looked up. The filter sees the name that was set, whatever a subclass answers here.
    virtual QString name() const { return _name; }
    void setName(const QString& name);

    const QIcon& image() const { return _image; }
    void setImage(const QIcon& image);

    bool selectable() const { return _selectable; }
    void setSelectable(bool selectable) { _selectable = selectable; }

    /// Shows an expander before any children are known.
    bool forceExpandable() const { return _forceExpandable; }
    void setForceExpandable(bool force);

    /// Whatever the view's user keeps with the item.
    QVariantMap& userData() { return _userData; }
    const QVariantMap& userData() const { return _userData; }

    /// Null for a top-level item.
    QBItemBasedOutlineViewItem* parentItem() const;
    QBItemBasedOutlineView* outlineView() const;

    const List& childItems() const { return _childItems; }
    QBItemBasedOutlineViewItem* childWithName(const QString& name) const;

    /// Gives the child back, for the caller to go on with.
    template <class Item>
    Item* addChildItem(std::unique_ptr<Item> child)
    {
        Item* added = child.get();
        append(std::move(child));
        return added;
    }

    void setChildItems(List children);
    void removeAllChildItems() { setChildItems({}); }

    /// Deletes every child that has the name of `child`.
    void removeChildItem(const QBItemBasedOutlineViewItem& child);

    /// Ignores letter case. No name contains the empty string.
    bool isNameContainString(const QString& string) const;
    bool hasMatchingChild(const QString& string) const;

    /// All children for the empty string.
    std::vector<QBItemBasedOutlineViewItem*> allMatchingChildren(const QString& string) const;

private:
    friend class OutlineModel;
    friend class QBItemBasedOutlineView;

    void append(std::unique_ptr<QBItemBasedOutlineViewItem> child);
    void change(const std::function<void()>& edit);

    QString _name;
    QIcon _image;
    bool _selectable = true;
    bool _forceExpandable = false;
    QVariantMap _userData;

    QBItemBasedOutlineViewItem* _parent = nullptr;
    List _childItems;
    QBItemBasedOutlineView* _rootOf = nullptr; ///< set only in the unseen item that holds a view's top level
    bool _isExpanded = false;                  ///< outlasts a filter that hides the item

    /// The model's notes on what passes the filter.
    struct {
        std::vector<QBItemBasedOutlineViewItem*> children;
        int row = -1;
        unsigned long layout = 0; ///< the layout for which `children` and their rows hold
    } _shown;
};

} // namespace QB
