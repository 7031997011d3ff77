/*
 * Edits LIMIT and OFFSET through the popovers that open from their texts, and checks the
 * PostgreSQL text that results. Clicks go by the text shown at the moment, a placeholder or the
 * number entered last, so the order of the entries in a test matters.
 */
#include "controls/QBTopLevelElementPanelViewController.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

namespace QB::Testing {
namespace {

class LimitPanel : public WindowTest {
protected:
    LimitPanel()
    {
        open({}, DatabaseTypePostgreSQL);
        showTab("LIMIT");
    }

    void enter(const QString& shown, const QString& typed)
    {
        click(findText(currentPanel(), shown));
        enterLine(typed);
    }
};

TEST_P(LimitPanel, AnEmptiedLimitLeavesOnlyTheOffset)
{
    EXPECT_EQ(textOf(currentPanel()), "LIMIT <Limit> OFFSET <Offset>");
    enter("<Limit>", "10");
    enter("<Offset>", "20");
    EXPECT_EQ(sql(), "SELECT * LIMIT 10 OFFSET 20");

    enter("10", "");
    EXPECT_EQ(sql(), "SELECT * OFFSET 20");
    EXPECT_EQ(textOf(currentPanel()), "LIMIT <Limit> OFFSET 20");
}

TEST_P(LimitPanel, TakesOnlyNumbersThatFit)
{
    enter("<Limit>", "-7x");
    EXPECT_EQ(sql(), "SELECT * LIMIT 7");
    // One above the largest signed 32-bit number, so the entry is dropped and 7 stays.
    enter("7", "2147483648");
    EXPECT_EQ(sql(), "SELECT * LIMIT 7");
    enter("7", "2147483647");
    EXPECT_EQ(sql(), "SELECT * LIMIT 2147483647");
    // Zero is a limit of its own, unlike an emptied field, which takes LIMIT away.
    enter("2147483647", "0");
    EXPECT_EQ(sql(), "SELECT * LIMIT 0");
}

TEST_P(LimitPanel, AClickOutsideConfirmsWhatWasTypedAndEscapeDropsIt)
{
    click(findText(currentPanel(), "<Limit>"));
    clickOutsidePopover();
    EXPECT_EQ(sql(), "SELECT *");

    click(findText(currentPanel(), "<Limit>"));
    type("5");
    press(Qt::Key_Escape);
    EXPECT_EQ(sql(), "SELECT *");

    click(findText(currentPanel(), "<Limit>"));
    type("5");
    clickOutsidePopover();
    EXPECT_EQ(sql(), "SELECT * LIMIT 5");
}

QB_UNDER_BOTH_HOOKS(LimitPanel);

} // namespace
} // namespace QB::Testing
