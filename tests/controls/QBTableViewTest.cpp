/*
 * The fixture is both the test case and the delegate of the table under test, so the table asks it
 * for rows, cells, menu entries and key handling. User actions come back through act(), which logs
 * them as text and reloads the table at once. The tests drive the table with simulated clicks,
 * keys and drags, then compare the log and the selection. A reload must therefore leave the
 * selection and the keyboard position usable for the next step.
 */
#include "controls/QBTableView.h"

#include "controls/QBClickableTextField.h"
#include "support/ui/Find.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>

#include <gmock/gmock.h>

using namespace QB;
using namespace QB::Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Every action reloads the table from inside the event that caused it, as those of the panels do.
class TableView : public testing::Test, protected QBTableViewDelegate {
protected:
    TableView()
    {
        table.setDelegate(this);
        table.registerForDraggedType("rows");
        table.resize(300, 200);
        table.reloadData();
        showWindow(table);
    }

    void act(const std::string& action)
    {
        log.push_back(action);
        table.reloadData();
    }

    int numberOfRows() const override { return rowCount; }

    QWidget* viewForRow(int row) override
    {
        auto* text = new QBClickableTextField;
        text->setText(QString("row %1").arg(row));
        QObject::connect(text, &QBClickableTextField::clicked, [this, row] { act("edit " + std::to_string(row)); });
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        // The margin and the left alignment keep the text from filling the row.
        layout->setContentsMargins(8, 0, 8, 0);
        layout->addWidget(text, 0, Qt::AlignLeft);
        return cell;
    }

    bool keyDown(const QKeyEvent& event, const std::vector<int>& rows) override
    {
        if (event.key() == Qt::Key_Delete)
            act("delete " + testing::PrintToString(rows));
        // Down, Tab and Space get false here and still have to move or act within the table.
        return event.key() == Qt::Key_Delete;
    }

    void fillContextMenu(QMenu& menu) override
    {
        // The selection is read when the entry is chosen, not when the menu is filled, so it
        // includes what the right click changed.
        menu.addAction("Remove", [this] { act("remove " + testing::PrintToString(table.selectedRowIndexes())); });
    }

    void acceptDrop(const std::vector<int>& rows, int target) override
    {
        act("move " + testing::PrintToString(rows) + " to " + std::to_string(target));
    }

    int rowCount = 1000;
    std::vector<std::string> log;
    // Declared last and so destroyed first, while the log and the row count used by the delegate
    // methods still exist.
    QBTableView table;
};

TEST_F(TableView, MakesCellsOnlyForTheRowsInSight)
{
    table.selectRowAtIndex(700);
    table.reloadData();
    processEvents();
    EXPECT_LT(table.findChildren<QBClickableTextField*>().size(), 12);
    EXPECT_EQ(table.selectedRow(), 700);
    click(findText(&table, "row 699"));
    EXPECT_THAT(log, ElementsAre("edit 699"));

    // Row 700 no longer exists among 2 rows, so the selection has to fall back to -1.
    rowCount = 2;
    table.reloadData();
    EXPECT_EQ(textOf(&table), "row 0 row 1");
    EXPECT_EQ(table.selectedRow(), -1);
}

TEST_F(TableView, CtrlClickOnATextOnlyExtendsTheSelection)
{
    click(rowOf(&table, 1));
    click(findText(&table, "row 3"), Qt::ControlModifier);
    EXPECT_THAT(table.selectedRowIndexes(), ElementsAre(1, 3));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TableView, RightClickSelectsItsRowUnlessThatIsSelected)
{
    // Row 1 belongs to the selection of 1 and 2, so both are removed; row 4 does not, so it
    // replaces them.
    table.selectRowAtIndex(1);
    table.selectRowAtIndex(2, true);
    for (const char* text : {"row 1", "row 4"}) {
        rightClick(findText(&table, text));
        chooseMenuItem("Remove");
    }
    EXPECT_THAT(log, ElementsAre("remove { 1, 2 }", "remove { 4 }"));
}

TEST_F(TableView, KeyboardReachesTheTextsOfTheCurrentRow)
{
    click(rowOf(&table, 1));
    // Down reaches row 2, Tab its text, and Space clicks it. That click reloads the table, yet the
    // next Down must go on to row 3.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Down, Qt::Key_Delete})
        press(key);
    EXPECT_THAT(log, ElementsAre("edit 2", "delete { 3 }"));
}

TEST_F(TableView, RowsAreDraggedByTheirTextsAndOnlyWithinTheirTable)
{
    EXPECT_TRUE(dragAndDrop(findText(&table, "row 3"), gapAbove(&table, 1)));

    QBTableView other;
    // Delegate and drag type match those of the first table, so a refusal can come only from the
    // tables being different.
    other.setDelegate(this);
    other.registerForDraggedType("rows");
    other.reloadData();
    other.show();
    EXPECT_FALSE(dragAndDrop(rowOf(&table, 0), gapAbove(&other, 2)));
    EXPECT_THAT(log, ElementsAre("move { 3 } to 1"));
}

} // namespace
