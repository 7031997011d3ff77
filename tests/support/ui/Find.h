// Finds what a user sees: texts, buttons, rows, popovers and menus. Hidden widgets are never found.

#pragma once

#include "support/ui/Input.h"

#include <QWidget>

#include <string>
#include <vector>

class QMenu;

namespace QB {
class QBInputPopover;
class QBItemBasedOutlineView;
class QBTableView;
} // namespace QB

namespace QB::Testing {

/// In reading order: top to bottom, and left to right within a line.
QList<QWidget*> shownWidgets(const QWidget* root);

template <class Widget>
QList<Widget*> findAllShown(const QWidget* root)
{
    QList<Widget*> found;
    for (QWidget* widget : shownWidgets(root)) {
        if (auto* match = dynamic_cast<Widget*>(widget))
            found.append(match);
    }
    return found;
}

/// The first in reading order, or null.
template <class Widget>
Widget* findShown(const QWidget* root)
{
    return findAllShown<Widget>(root).value(0);
}

/// The label or button that reads `text`, be that its placeholder or the name of its icon; null if there is none.
QWidget* findText(const QWidget* root, const QString& text, int occurrence = 0);

/// What the labels in `root` read, joined by blanks.
std::string textOf(const QWidget* root);

/// An empty part of a row, scrolled into sight.
Spot rowOf(QBTableView* table, int row);

/// The gap above a row, to drop at.
Spot gapAbove(QBTableView* table, int row);

/// The row of the item with that name, scrolled into sight. Throws if there is none.
Spot itemOf(QBItemBasedOutlineView* outline, const QString& name, int occurrence = 0);

/// The names of the items that have a row, each indented by two blanks a level.
std::vector<std::string> shownItemNames(const QBItemBasedOutlineView* outline);

/// The innermost open popover, or null.
QBInputPopover* shownPopover();

/// Clicks beside the innermost popover, which confirms it.
void clickOutsidePopover();

/// The innermost open menu, or null.
QMenu* shownMenu();

/// Clicks a command of that menu, or opens a submenu. Throws if it is missing or disabled.
void chooseMenuItem(const QString& title);

} // namespace QB::Testing
