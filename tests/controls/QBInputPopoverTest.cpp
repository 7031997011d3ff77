/*
 * Checks how an input popover ends and what reaches the widgets around it. The fixture shows a
 * modal dialog whose default button also owns the popovers, and both the button and each
 * completion block write to one log. The log therefore shows the outcomes, their order, and any
 * click or key that slipped through to the dialog. Placement is tested apart, as a pure
 * calculation on rectangles.
 */
#include "controls/QBInputPopover.h"

#include "controls/Notifications.h"
#include "controls/QBPopoverTextField.h"
#include "support/ui/Find.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using namespace QB;
using namespace QB::Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A modal dialog with a default button, as the real window is.
class InputPopover : public testing::Test {
protected:
    InputPopover()
    {
        dialog.resize(600, 400);
        dialog.setModal(true);
        button->setDefault(true);
        button->move(250, 20);
        QObject::connect(button, &QPushButton::clicked, [this] { log.push_back("button"); });
        showWindow(dialog);
    }

    // The default argument makes a new text field for each call. The popover deletes itself after
    // closing, so a caller that looks at it later needs a QPointer.
    QBInputPopover* open(QWidget* owner, const std::string& name, QWidget* view = new QBPopoverTextField)
    {
        auto* popover = new QBInputPopover(owner);
        popover->setView(view, true);
        popover->setCompletionBlock(
            [this, name](bool confirmed) { log.push_back(name + (confirmed ? " yes" : " no")); });
        popover->show();
        return popover;
    }

    std::vector<std::string> log;
    QDialog dialog;
    QPushButton* button = new QPushButton("Build", &dialog);
};

TEST_F(InputPopover, CompletesOnceAndKeepsTheGestureFromTheDialog)
{
    const std::pair<std::function<void()>, const char*> ways[] = {
        {[] { press(Qt::Key_Return); }, "popover yes"},
        {[] { press(Qt::Key_Escape); }, "popover no"},
        {[this] { click(button); }, "popover yes"},
        {[this] { postNotification(QBWindowReadyToCloseNotification, &dialog); }, "popover no"},
    };
    for (const auto& [close, outcome] : ways) {
        log.clear();
        const QPointer popover = open(button, "popover");
        close();
        processEvents();
        EXPECT_THAT(log, ElementsAre(outcome));
        EXPECT_FALSE(popover);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(button->hasFocus());
    }
}

TEST_F(InputPopover, OnlyTheInnermostCloses)
{
    auto* field = new QBPopoverTextField;
    open(button, "outer", field);
    open(field, "first");
    press(Qt::Key_Escape);
    open(field, "second");
    clickOutsidePopover();
    open(field, "third");
    // The newline confirms the third popover, so "lost" ends in that popover's own field. Focus
    // then returns to the outer field, which receives "kept".
    type("lost\n");
    type("kept");
    EXPECT_EQ(field->text(), "kept");

    open(field, "last");
    // Hiding the dialog ends both open popovers unconfirmed, the inner one first.
    dialog.hide();
    EXPECT_THAT(log, ElementsAre("first no", "second yes", "third yes", "last no", "outer no"));
}

TEST_F(InputPopover, KeysAndListsOfItsContentStayInside)
{
    auto* content = new QWidget;
    auto* field = new QLineEdit;
    auto* combo = new QComboBox;
    combo->addItems({"SUM", "MAX"});
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(field);
    layout->addWidget(combo);
    open(button, "popover", content);

    // Return in a plain line edit neither completes the popover nor presses the dialog's default
    // button. The two Tabs then go from field to list and round to the field again.
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    EXPECT_TRUE(combo->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus());

    click(combo);
    ASSERT_TRUE(combo->view()->isVisible());
    // Escape is spent on the open list. The close requests that follow name the owner and null,
    // not the popover, so they must leave it open.
    press(Qt::Key_Escape);
    postNotification(QBInputPopoverCloseDidRequestNotification, button);
    postNotification(QBInputPopoverCloseDidRequestNotification, nullptr);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(InputPopover, GoesSilentlyWithItsOwner)
{
    const QPointer popover = open(button, "popover");
    delete button;
    processEvents();
    EXPECT_FALSE(popover);
    EXPECT_THAT(log, IsEmpty());
}

TEST(PopoverPlacement, TakesTheFirstSideWithRoomAndStaysInBounds)
{
    const QRect bounds(0, 0, 600, 400);
    const auto place = [&](QSize size, QRect anchor) { return placePopover(size, anchor, Qt::BottomEdge, bounds); };

    // Below is preferred. The second anchor ends at 370 and leaves 30 of 400, too little for a
    // height of 100, so the bubble goes above. The third has 180 below and 200 above for a height
    // of 300, so it goes to the right. The last fits nowhere and is cut to the bounds.
    EXPECT_GT(place({200, 100}, {0, 10, 20, 20}).bubble.top(), 30);
    EXPECT_LT(place({200, 100}, {580, 350, 20, 20}).bubble.bottom(), 350);
    EXPECT_GT(place({200, 300}, {100, 200, 20, 20}).bubble.left(), 120);
    EXPECT_EQ(place({900, 900}, {100, 200, 20, 20}).bubble, bounds);
}

} // namespace
