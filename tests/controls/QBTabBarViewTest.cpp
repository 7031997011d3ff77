/*
 * A tab bar is tied to a QTabWidget and checked in both directions: clicks on the bar change the
 * widget's page, and a page set in the widget is scrolled into view on the bar.
 */
#include "controls/QBTabBarView.h"

#include "support/ui/Find.h"

#include <QAbstractButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace QB;
using namespace QB::Testing;

namespace {

TEST(TabBarView, FollowsItsTabViewAndKeepsTheSelectedTabInSight)
{
    QTabWidget tabs;
    QBTabBarView bar;
    bar.setTabView(&tabs);
    bar.setShowTabBar(QBShowTabBarModeMultipleTabsOnly);
    EXPECT_EQ(bar.height(), 0);

    for (const char* title : {"SELECT", "FROM", "WHERE", "GROUP BY", "ORDER BY"})
        tabs.addTab(new QWidget, title);
    bar.reloadTitles();
    // Index 0 is refused, so the click on SELECT must leave page 1 current and FROM the one
    // checked button.
    bar.setShouldSelectTab([](int index) { return index != 0; });
    bar.setFixedWidth(200);
    showWindow(bar);

    click(findText(&bar, "FROM"));
    click(findText(&bar, "SELECT"));
    EXPECT_EQ(tabs.currentIndex(), 1);
    for (const QAbstractButton* button : findAllShown<QAbstractButton>(&bar))
        EXPECT_EQ(button->isChecked(), button->text() == "FROM");

    tabs.setCurrentIndex(4);
    const QWidget* last = findText(&bar, "ORDER BY");
    // The visible region is clipped by the parent widgets, so it equals the full rectangle only
    // when no edge is cut off.
    EXPECT_EQ(last->visibleRegion().boundingRect(), last->rect());
}

} // namespace
