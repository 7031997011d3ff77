/*
 * Reads and works the rows of a table as a user would: texts and warnings on one side, clicks, row
 * menus and popover entries on the other. Cells are fetched through `cellWhileThere`, which
 * scrolls and runs events; since these may rebuild the table, cell pointers are fetched again
 * instead of kept. `readRows` repeats a reading that such a change interrupts. The entry helpers
 * act on the innermost popover, so one must have been opened by a click before them.
 */
#include "support/ui/Rows.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBTableView.h"
#include "core/model/sources/SQLSubquerySourceComponent.h"
#include "editors/cells/QBOrderedTableCellView.h"

#include <QMenu>

#include <stdexcept>

namespace QB::Testing {

namespace {

// The cast is unchecked: the table's cells must all be of this type.
QBBaseTableCellView* baseCellOf(QBTableView* table, int row)
{
    return static_cast<QBBaseTableCellView*>(cellOf(table, row));
}

std::string shownText(const QBClickableTextField* field)
{
    return (field->text().isEmpty() ? field->placeholderText() : field->text()).toStdString();
}

QWidget* openPopover()
{
    if (!shownPopover())
        throw std::runtime_error("No popover is open");
    return shownPopover();
}

/// The texts of a row that open a popover or a menu.
QList<QBClickableTextField*> editorsOf(QBBaseTableCellView* cell)
{
    const auto* ordered = dynamic_cast<QBOrderedTableCellView*>(cell);
    QList<QBClickableTextField*> fields = findAllShown<QBClickableTextField>(cell);
    fields.removeIf([&](const QBClickableTextField* field) {
        // In a row with a subquery as its source, the fields other than the alias lead to another
        // layer, so they are left out. So are fields that take no focus and those for negation,
        // logic gate and sort order.
        const bool opensLayer = cell->componentAs<SQLSubquerySourceComponent>() && field != cell->aliasTextField();
        return field->focusPolicy() == Qt::NoFocus || opensLayer || field == cell->negateTextField() ||
               field == cell->logicGateTextField() || (ordered && field == ordered->orderTextField());
    });
    return fields;
}

} // namespace

namespace {

/// The cell of the row, or null once the table has fewer rows: while it waits, the window may read the query again.
QWidget* cellWhileThere(QBTableView* table, int row)
{
    // Running events may shrink the table. The wait therefore also ends when the row no longer
    // exists, which gives null, whereas a row that exists but gets no cell in time throws.
    table->scrollRowToVisible(row);
    processEvents();
    // A busy machine may lay the rows out some turns of the event loop later.
    const auto isThere = [&] { return table->viewAtRow(row) != nullptr || row >= table->numberOfRows(); };
    if (!isThere() && !waitUntil(isThere))
        throw std::runtime_error("Row " + std::to_string(row) + " has no cell");
    return table->viewAtRow(row);
}

/// What `read` makes of each row's cell, all read while the table keeps its rows.
template <class Read>
Texts readRows(QBTableView* table, const Read& read)
{
    // Each attempt starts with an empty list, so nothing of a broken reading remains. If a table
    // shrinks from four rows to two while row 3 is fetched, the loop stops at 3, which is not 2,
    // and the reading starts over; after five attempts it gives up.
    for (int attempt = 0; attempt < 5; ++attempt) {
        Texts texts;
        int row = 0;
        for (; row < table->numberOfRows(); ++row) {
            QWidget* cell = cellWhileThere(table, row);
            if (!cell)
                break;
            read(static_cast<QBBaseTableCellView*>(cell), texts);
        }
        if (row == table->numberOfRows())
            return texts;
    }
    throw std::runtime_error("The rows change while they are read");
}

} // namespace

QWidget* cellOf(QBTableView* table, int row)
{
    // For callers that need the row: a vanished one is an error here, not a reason to read again.
    if (QWidget* cell = cellWhileThere(table, row))
        return cell;
    throw std::runtime_error("Row " + std::to_string(row) + " is gone");
}

Texts rowTexts(QBTableView* table)
{
    return readRows(table, [](const QBBaseTableCellView* cell, Texts& rows) {
        QStringList words;
        for (const QBClickableTextField* field : findAllShown<QBClickableTextField>(cell))
            words.append(toQString(shownText(field)));
        // Two blanks a level, so a cell at level 2 starts with four. Empty fields add their
        // placeholder.
        rows.push_back(std::string(2 * cell->indentLevel(), ' ') + words.join(' ').toStdString());
    });
}

Texts redTextsOf(const QWidget* cell)
{
    Texts texts;
    for (const QBClickableTextField* field : findAllShown<QBClickableTextField>(cell)) {
        // An empty field shows its placeholder, so that colour is the one to compare.
        const QColor color = field->text().isEmpty() ? field->placeholderColor() : field->textColor();
        if (color == toQColor(Color::PanelWarningColor))
            texts.push_back(shownText(field));
    }
    return texts;
}

Texts redTexts(QBTableView* table)
{
    return readRows(table, [](const QBBaseTableCellView* cell, Texts& texts) {
        std::ranges::copy(redTextsOf(cell), std::back_inserter(texts));
    });
}

void clickInRow(QBTableView* table, int row, const QString& text, int occurrence)
{
    QWidget* part = findText(cellOf(table, row), text, occurrence);
    // The message quotes the whole row, to show what could have been clicked.
    if (!part)
        throw std::runtime_error("No \"" + text.toStdString() + "\" in the row " + rowTexts(table).at(row));
    click(part);
}

void clickAdd(QBTableView* table)
{
    // "Add" is looked for in the last row.
    clickInRow(table, table->numberOfRows() - 1, "Add");
}

void chooseInRowMenu(QBTableView* table, int row, const QString& title)
{
    rightClick(rowOf(table, row));
    chooseMenuItem(title);
}

Texts enabledCommands(QBTableView* table, int row)
{
    rightClick(rowOf(table, row));
    Texts titles;
    // No menu gives the same empty list as a menu with nothing enabled.
    if (!shownMenu())
        return titles;
    for (const QAction* command : shownMenu()->actions()) {
        if (command->isEnabled() && command->isVisible() && !command->isSeparator())
            titles.push_back(command->text().toStdString());
    }
    // An open menu would take the keys of the next gesture. The titles are copied as strings
    // beforehand, so they do not depend on the menu.
    press(Qt::Key_Escape);
    return titles;
}

void pickNode(const QString& name, int occurrence)
{
    // Searches the innermost popover alone, so a tree in an outer one is not picked by mistake.
    auto* outline = findShown<QBItemBasedOutlineView>(openPopover());
    if (!outline)
        throw std::runtime_error("The popover shows no tree");
    click(itemOf(outline, name, occurrence));
}

void enterLine(const QString& text)
{
    // Called for its exception: without a popover, the text would go to whatever has the focus.
    openPopover();
    retype(text);
    press(Qt::Key_Return);
}

void enterCustomText(const QString& text)
{
    QWidget* tab = findText(openPopover(), "Custom");
    // The tab may bear either wording. If neither is shown, the null widget makes `click` throw.
    click(tab ? tab : findText(openPopover(), "Expression/Subquery"));
    retype(text);
    // `type` sends a line break as a plain Return, so the key that ends the entry is Return with
    // Control.
    press(Qt::Key_Return, Qt::ControlModifier);
}

int openAndLeaveEveryEditor(QBTableView* table)
{
    int popovers = 0;
    for (int row = 0; row < table->numberOfRows(); ++row) {
        // Closing an editor may give the row a new cell.
        for (qsizetype index = 0; index < editorsOf(baseCellOf(table, row)).size(); ++index) {
            // The table may itself lie in a popover, so a click has opened one only if the
            // innermost popover differs from the one before. This is null for a table outside
            // popovers.
            const QBInputPopover* enclosing = shownPopover();
            click(editorsOf(baseCellOf(table, row))[index]);
            // A menu is closed but not counted: if a row has three editors, of which one opens a
            // menu and two open popovers, the count grows by 2.
            if (shownMenu()) {
                press(Qt::Key_Escape);
            } else if (shownPopover() != enclosing) {
                clickOutsidePopover();
                ++popovers;
            }
        }
    }
    return popovers;
}

} // namespace QB::Testing
