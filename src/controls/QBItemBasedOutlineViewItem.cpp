/*
 * Keeps a tree of named nodes in which parents own their children and children point back without
 * owning. The topmost node of a view's tree is an unseen root whose `_rootOf` names the view. The
 * functions that edit names, images or children wrap the edit in a lambda for `change`, which lets
 * the view run it if there is one and runs it directly otherwise.
 */
#include "controls/QBItemBasedOutlineViewItem.h"

#include "controls/QBItemBasedOutlineView.h"

#include <algorithm>

namespace QB {

using Item = QBItemBasedOutlineViewItem;

Item::QBItemBasedOutlineViewItem(const QString& name, const QIcon& image) : _name(name), _image(image) {}

Item::~QBItemBasedOutlineViewItem() = default;

void Item::setName(const QString& name)
{
    change([&] { _name = name; });
}

void Item::setImage(const QIcon& image)
{
    change([&] { _image = image; });
}

void Item::setForceExpandable(bool force)
{
    change([&] { _forceExpandable = force; });
}

Item* Item::parentItem() const
{
    // A top-level item does have a parent, the unseen root, which is kept from callers.
    return _parent && !_parent->_rootOf ? _parent : nullptr;
}

QBItemBasedOutlineView* Item::outlineView() const
{
    // In a tree that is in no view, the climb ends at a node whose `_rootOf` is null.
    const Item* top = this;
    while (top->_parent)
        top = top->_parent;
    return top->_rootOf;
}

Item* Item::childWithName(const QString& name) const
{
    const auto found = std::ranges::find(_childItems, name, &Item::name);
    return found == _childItems.end() ? nullptr : found->get();
}

void Item::append(std::unique_ptr<Item> child)
{
    // The child must not be null, as it is written to at once.
    child->_parent = this;
    change([&] { _childItems.push_back(std::move(child)); });
}

void Item::setChildItems(List children)
{
    // The former children end up in `children`, and so live until the view has let go of them.
    change([&] {
        for (const auto& child : _childItems)
            child->_parent = nullptr;
        _childItems.swap(children);
        for (const auto& child : _childItems)
            child->_parent = this;
    });
}

void Item::removeChildItem(const Item& child)
{
    const QString name = child.name();
    // Declared outside the edit, so the removed items, and `child` if it is among them, live until
    // the view has laid itself out. Removing A from A, B, A leaves B.
    List removed;
    change([&] {
        for (auto& candidate : _childItems) {
            if (candidate->name() == name) {
                candidate->_parent = nullptr;
                removed.push_back(std::move(candidate));
            }
        }
        // Moving out left null slots; they go in one pass after the loop, so that it never erases
        // while iterating.
        std::erase(_childItems, nullptr);
    });
}

bool Item::isNameContainString(const QString& string) const
{
    // `QString::contains` finds the empty string in any text, hence the separate test.
    return !string.isEmpty() && _name.contains(string, Qt::CaseInsensitive);
}

bool Item::hasMatchingChild(const QString& string) const
{
    return std::ranges::any_of(_childItems, [&](const auto& child) { return child->isNameContainString(string); });
}

std::vector<Item*> Item::allMatchingChildren(const QString& string) const
{
    std::vector<Item*> matching;
    for (const auto& child : _childItems) {
        if (string.isEmpty() || child->isNameContainString(string))
            matching.push_back(child.get());
    }
    return matching;
}

void Item::change(const std::function<void()>& edit)
{
    if (QBItemBasedOutlineView* view = outlineView())
        view->changeItems(edit);
    else
        edit();
}

} // namespace QB
