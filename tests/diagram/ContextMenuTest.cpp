// The menus and editors that the diagram opens.

#include "diagram/DiagramTest.h"

#include <QMenu>

namespace QB::Testing {

namespace {

class ContextMenus : public DiagramTest {
protected:
    /// The titles of the menu at `point`, with "-" for a separator.
    std::string menuAt(const QPoint& point)
    {
        rightClick(at(point));
        QStringList titles;
        for (const QAction* action : shownMenu()->actions())
            titles << (action->isSeparator() ? "-" : action->text());
        // Escape closes the menu, so the next right-click starts without an open one. The titles
        // are copied by then.
        press(Qt::Key_Escape);
        return titles.join('|').toStdString();
    }

    void choose(const QPoint& point, const QStringList& path)
    {
        rightClick(at(point));
        for (const QString& title : path)
            chooseMenuItem(title);
    }

    Source* a = addTable("a");
    Source* b = addTable("b");
};

TEST_F(ContextMenus, OfferWhatFitsThePressedObjectAndTheSelection)
{
    const std::string common = "Remove|-|Select All Fields|Deselect All|-|";
    Source* subquery = addSubquery();
    join(a, "x", b, "y");
    // A lone & in a Qt menu title marks a mnemonic, so the alias R&D has to appear in the title as
    // R&&D.
    editFrom([this](auto&) { b->alias = "R&D"; });

    EXPECT_EQ(menuAt({400, 400}), "Zoom");
    EXPECT_EQ(menuAt(titleOf(b)), "Edit Alias|" + common + "Refresh \"R&&D\"");
    EXPECT_EQ(menuAt(checkBoxOf(a, "x")), "Edit Alias|" + common + "Add Field To|-|Refresh \"a\"");
    EXPECT_EQ(menuAt(titleOf(subquery)), "Edit Alias|Edit SQL|" + common + "Refresh \"q\"");
    EXPECT_EQ(menuAt(centerOf(links().at(0))), "Edit Join|Remove");
    // The rubber band touches both tables, so the menu of one field now speaks for the two: no
    // Edit Alias, no Add Field To, and a count in the last entry.
    drag({20, 20}, titleOf(b));
    EXPECT_EQ(menuAt(nameOf(a, "x")), common + "Refresh 2 Items");
    // One menu above was opened on the check box of x, and that right-click must leave it
    // unticked.
    EXPECT_EQ(rowsOf(a), (Strings{"*", "id", "x", "y", "z"}));
}

TEST_F(ContextMenus, CommandsAndDoubleClicksAskTheOwner)
{
    Source* subquery = addSubquery();
    join(a, "x", b, "y");
    doubleClick(at(nameOf(a, "x")));
    doubleClick(at(titleOf(a)));
    choose(titleOf(a), {"Edit Alias"});
    choose(titleOf(subquery), {"Edit SQL"});
    choose(centerOf(links().at(0)), {"Edit Join"});
    choose(nameOf(a, "x"), {"Add Field To", "WHERE", "[Custom]"});
    choose(nameOf(b, "y"), {"Add Field To", "GROUP BY", "Add Field"});
    choose(nameOf(b, "z"), {"Add Field To", "ORDER BY", "DESC"});
    // The second alias rectangle is the whole item. The first is inset by 9 at the sides and by 4
    // at top and bottom: 168 - 18 = 150 and 178 - 8 = 170.
    EXPECT_EQ(requests,
              (Strings{"alias of a at 49,44 150x170", "alias of a at 40,40 168x178", "SQL of q at 518,40 418x178",
                       "join at 244,129", "where a.x -1", "group by b.y", "order by b.z 2"}));

    choose({400, 400}, {"Zoom", "Zoom In"});
    EXPECT_EQ(view.zoom(), 1.25);
}

TEST_F(ContextMenus, CommandsEditTheQuery)
{
    choose(titleOf(a), {"Select All Fields"});
    EXPECT_EQ(sql(), "SELECT a.id, a.x, a.y, a.z FROM a, b");
    choose(titleOf(a), {"Deselect All"});
    choose(titleOf(a), {"Remove"});
    EXPECT_EQ(sql(), "SELECT * FROM b");
}

TEST_F(ContextMenus, ACommandOnAnItemThatHasGoneDoesNothing)
{
    // The menu is still open when its table goes, so the command runs late and has to cope with a
    // missing item.
    rightClick(at(titleOf(a)));
    removeSources({a});
    chooseMenuItem("Edit Alias");
    EXPECT_EQ(requests, Strings());
}

} // namespace

} // namespace QB::Testing
