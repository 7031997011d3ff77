/*
 * Looks up what is on screen and turns it into widgets, texts or spots for the mouse. Lookups by
 * text and by widget type start from `shownWidgets`, which settles pending layouts before it lists
 * what can be seen. Tables and trees draw rows inside a viewport, so their spots are computed in
 * its coordinates. Popovers and menus are searched for across the application, as they need not
 * lie under the widget being tested.
 */
#include "support/ui/Find.h"

#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBTableView.h"
#include "controls/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>

#include <stdexcept>

namespace QB::Testing {

namespace {

// An empty clickable field reads as its placeholder; one with text goes on to the checks below. A
// button without text reads as its accessible name, and other widgets read as an empty string.
QString wordingOf(const QWidget* widget)
{
    if (const auto* field = qobject_cast<const QBClickableTextField*>(widget); field && field->text().isEmpty())
        return field->placeholderText();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().isEmpty() ? button->accessibleName() : button->text();
    return {};
}

} // namespace

QList<QWidget*> shownWidgets(const QWidget* root)
{
    // Reading order depends on positions, so waiting layouts must be applied first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return shownWidgetsIn(root);
}

QWidget* findText(const QWidget* root, const QString& text, int occurrence)
{
    QList<QWidget*> found = shownWidgets(root);
    found.removeIf([&](const QWidget* widget) { return wordingOf(widget) != text; });
    // Counts from 0 and gives null when there are too few matches.
    return found.value(occurrence);
}

std::string textOf(const QWidget* root)
{
    QStringList texts;
    for (const QLabel* label : findAllShown<QLabel>(root))
        texts.append(wordingOf(label));
    // Empty labels would otherwise leave doubled blanks in the joined text.
    texts.removeAll(QString());
    return texts.join(' ').toStdString();
}

Spot rowOf(QBTableView* table, int row)
{
    table->scrollRowToVisible(row);
    // The rectangle is taken after scrolling, as it is relative to the viewport. The point lies 2
    // pixels from the left edge, at half the row's height.
    return {table->viewport(), QPoint(2, table->visualRect(table->model()->index(row, 0)).center().y())};
}

Spot gapAbove(QBTableView* table, int row)
{
    // Worked out from the first row, so `row` may equal the number of rows and mean the gap below
    // the last. This relies on equal row heights: with the first row at -20 and a height of 20,
    // row 3 gives 40, and the point is at 41.
    const int top = table->visualRect(table->model()->index(0, 0)).top() + row * table->rowHeight();
    return {table->viewport(), QPoint(2, top + 1)};
}

Spot itemOf(QBItemBasedOutlineView* outline, const QString& name, int occurrence)
{
    for (const QBItemBasedOutlineViewItem* item : outline->shownItems()) {
        // The count goes down only at a matching name, so an occurrence of 1 skips the first match
        // and takes the second.
        if (item->name() != name || occurrence-- > 0)
            continue;
        outline->scrollTo(outline->indexAt(outline->rectOfItem(item).center()));
        // Asked for again, since scrolling may have moved the item.
        return {outline->viewport(), outline->rectOfItem(item).center()};
    }
    throw std::logic_error("The tree shows no item " + name.toStdString());
}

std::vector<std::string> shownItemNames(const QBItemBasedOutlineView* outline)
{
    std::vector<std::string> names;
    for (const QBItemBasedOutlineViewItem* item : outline->shownItems()) {
        names.push_back(item->name().toStdString());
        // Climbs to the root and adds two blanks for each parent, so an item with two parents is
        // indented by four.
        while ((item = item->parentItem()))
            names.back().insert(0, "  ");
    }
    return names;
}

QBInputPopover* shownPopover()
{
    QBInputPopover* innermost = nullptr;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // The search goes on after a hit, so the last open popover in the list wins.
        for (auto* popover : window->findChildren<QBInputPopover*>(Qt::FindDirectChildrenOnly)) {
            if (popover->isOpen())
                innermost = popover;
        }
    }
    return innermost;
}

void clickOutsidePopover()
{
    // The point is in the popover widget's own coordinates: its top left corner counts as beside
    // the content. Without an open popover, `Spot` throws.
    click({shownPopover(), QPoint(1, 1)});
}

QMenu* shownMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void chooseMenuItem(const QString& title)
{
    QMenu* menu = shownMenu();
    // Without a menu the list is empty and the call ends in the exception below. A disabled item
    // is passed over, so an enabled one with the same title can still be found.
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->text() != title || !action->isEnabled())
            continue;
        // A menu takes a release for the end of the press that opened it, unless an item has been reached since.
        menu->setActiveAction(action);
        // Making the item active has already opened its submenu, so a click is sent for plain
        // commands alone.
        if (!action->menu())
            click({menu, menu->actionGeometry(action).center()});
        return;
    }
    throw std::logic_error("No open menu offers " + title.toStdString());
}

} // namespace QB::Testing
