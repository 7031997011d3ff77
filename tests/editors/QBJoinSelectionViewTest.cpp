/*
 * Checks what choice the join type picker reports and when its popover closes. A completion block
 * copies the picker's answer into `picked` at each closing, so an empty optional there means that
 * the user chose nothing. On its own the picker is done with one type, or with the text of a
 * custom join; given an engine it also asks for a source and waits for both, in either order.
 */
#include "editors/pickers/QBJoinSelectionView.h"

#include "controls/QBInputPopover.h"
#include "core/model/Components.h"
#include "editors/pickers/QBColumnSelectionView.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

namespace QB::Testing {
namespace {

using Choice = QBJoinSelectionView::Choice;

class JoinTypePicker : public WindowTest {
protected:
    JoinTypePicker() { open(); }

    void show(QBJoinSelectionView* picker)
    {
        auto* popover = new QBInputPopover(&window);
        popover->setView(picker, false);
        popover->setCompletionBlock([this, picker](bool) { picked = picker->pickedJoin(); });
        popover->show();
        settle();
    }

    QBJoinSelectionView* showFor(JoinType type, const std::string& operatorText)
    {
        SQLJoinSourceNodeComponent join(type);
        join.operatorText = operatorText;
        auto* picker = new QBJoinSelectionView;
        picker->setSupportOuterJoin(false);
        picker->presetWithJoin(join);
        show(picker);
        return picker;
    }

    static void clickType(const QString& title) { click(findText(shownPopover(), title)); }

    std::optional<Choice> picked;
};

// A type that it does not offer, as MySQL has no FULL OUTER JOIN, shows only on a join of that type, as its choice.
TEST_P(JoinTypePicker, LeftAloneItPicksNothingEvenForATypeThatItDoesNotOffer)
{
    // The texts differ from the plain wording of their types, so a choice reported here would
    // overwrite what the user wrote.
    for (const Choice& join : {Choice{JoinTypeLeft, "LEFT OUTER JOIN"}, Choice{JoinTypeCustom, "NATURAL JOIN"},
                               Choice{JoinTypeFullOuter, "FULL JOIN"}}) {
        const QBJoinSelectionView* picker = showFor(join.joinType, join.operatorText);
        const bool isFull = join.joinType == JoinTypeFullOuter;
        EXPECT_EQ(findText(shownPopover(), "FULL OUTER JOIN") != nullptr, isFull);
        EXPECT_EQ(picker->selectedJoinType(), join.joinType);
        clickOutsidePopover();
        EXPECT_FALSE(picked) << join.operatorText;
    }
}

TEST_P(JoinTypePicker, ClosesOnAClickOrReturnButWaitsForTheCustomText)
{
    showFor(JoinTypeCustom, "NATURAL JOIN");
    clickType("LEFT JOIN");
    EXPECT_EQ(picked, Choice{JoinTypeLeft});

    showFor(JoinTypeInner, {});
    // Two steps down from the preset INNER lead to RIGHT; moving alone must not close the picker,
    // or the first step would decide.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(picked, Choice{JoinTypeRight});

    showFor(JoinTypeInner, {});
    // The typing follows without another click, so choosing this row has to put the focus into its
    // text field.
    clickType("Custom:");
    type("CROSS APPLY");
    press(Qt::Key_Return);
    EXPECT_EQ(picked, (Choice{JoinTypeCustom, "CROSS APPLY"}));
}

TEST_P(JoinTypePicker, WithASourcePickerItClosesOnceBothAreChosen)
{
    show(new QBJoinSelectionView(&engine, {}));
    clickType("LEFT JOIN");
    ASSERT_TRUE(shownPopover());
    pickNode("orders");
    EXPECT_EQ(picked, Choice{JoinTypeLeft});

    // The same in the other order, with another type, since `picked` still holds LEFT from the
    // first round.
    show(new QBJoinSelectionView(&engine, {}));
    pickNode("orders");
    ASSERT_TRUE(shownPopover());
    clickType("CROSS JOIN");
    EXPECT_EQ(picked, Choice{JoinTypeCross});
}

QB_UNDER_BOTH_HOOKS(JoinTypePicker);

} // namespace
} // namespace QB::Testing
