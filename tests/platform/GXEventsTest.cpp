// Which objects hear an event, and in which order.

#include "platform/gx/GXDiagram.h"
#include "platform/gx/GXUIScrollView.h"
#include "support/Hooks.h"
#include "support/ui/Input.h"

#include <QTest>

namespace QB::Testing {

namespace {

using enum GXEventResponderType;

// Puts a 300 by 300 view on a diagram of 1000 by 1000. The objects that a test adds write into one
// shared string, so its text shows both who heard an event and in which order.
class GXEvents : public testing::Test {
protected:
    GXEvents()
    {
        context->setActiveDiagram(*view, std::make_unique<GXDiagram>(*context));
        root().setRect({0, 0, 1000, 1000});
        view->resize(300, 300);
        showWindow(*view);
    }

    GXObject& root() const { return *context->getActiveDiagram(); }

    /// An object that notes the events of `types` as its name and the type's letter, and lets them pass.
    GXObject* add(GXObject& parent, const QRect& rect, const std::string& name,
                  const std::map<GXEventResponderType, char>& types = {{MouseDown, '!'}})
    {
        GXObject* object = parent.addChild(std::make_unique<GXObject>());
        object->setRect(rect);
        for (const auto& [type, letter] : types) {
            // The responder points back to the fixture, so it may run only while the fixture
            // lives. Returning true lets the event go on to the next object; false takes it.
            object->registerEventResponder(type, [this, entry = name + letter](const GXEvent&) {
                heard += heard.empty() ? entry : " " + entry;
                return true;
            });
        }
        return object;
    }

    std::string heardOnClick(const QPoint& point)
    {
        click({view->viewport(), point});
        // Empties the record as it reads it, so that each click is judged alone.
        return std::exchange(heard, {});
    }

    Hooks hooks;
    // Both are pointers so that a test can destroy either one first. Left alone, the context goes
    // before the view, as members are destroyed in reverse order.
    std::unique_ptr<GXUIScrollView> view = std::make_unique<GXUIScrollView>();
    std::unique_ptr<GXContext> context = std::make_unique<GXContext>();
    std::string heard;
};

TEST_F(GXEvents, GoFrontToBackUntilOneIsTaken)
{
    GXObject* back = add(root(), {0, 0, 100, 100}, "back");
    GXObject* front = add(root(), {50, 50, 100, 100}, "front");
    // Placed relative to its parent, so it covers 30 to 80 across and 50 to 100 down. The point
    // (40, 60) lies in it but outside `front`, which starts at 50, and a child is not heard
    // outside its parent.
    GXObject* child = add(*front, {-20, 0, 50, 50}, "child");
    add(root(), {0, 0, 200, 200}, "hidden")->setVisible(false);
    EXPECT_EQ(heardOnClick({60, 60}), "child! front! back!");
    EXPECT_EQ(heardOnClick({40, 60}), "back!");

    // Takes the event silently: the note that the child made before is gone, and nothing behind it
    // hears the click.
    child->registerEventResponder(MouseDown, [](const GXEvent&) { return false; });
    EXPECT_EQ(heardOnClick({60, 60}), "");
    root().bringChildToFront(back);
    // Now `back` comes first and passes the event on; then the child takes it before `front` can
    // note it.
    EXPECT_EQ(heardOnClick({60, 60}), "back!");
}

TEST_F(GXEvents, HoveringEntersAndLeavesEveryObjectUnderThePointer)
{
    const std::map<GXEventResponderType, char> types{{MouseMove, '~'}, {MouseLeave, '-'}};
    GXObject* back = add(root(), {0, 0, 100, 100}, "back", types);
    GXObject* front = add(root(), {50, 0, 100, 100}, "front", types);
    hover({view->viewport(), QPoint(60, 10)});
    EXPECT_EQ(std::exchange(heard, {}), "front~ back~");
    EXPECT_TRUE(back->isMouseInside() && front->isMouseInside());

    hover({view->viewport(), QPoint(120, 10)});
    // At 120 the pointer has left `back`, which ends at 100, but is still in `front`. The leaving
    // is told before the move.
    EXPECT_EQ(std::exchange(heard, {}), "back- front~");
    EXPECT_FALSE(back->isMouseInside());
    hover({view->viewport(), QPoint(250, 250)});
    EXPECT_EQ(heard, "front-");
    EXPECT_FALSE(front->isMouseInside());
}

TEST_F(GXEvents, ADragStaysWithWhatWasPressedAndVisitsWhatItCrosses)
{
    add(root(), {0, 0, 50, 50}, "source", {{MouseDragging, '>'}, {MouseUp, '^'}, {MouseDrop, '.'}});
    add(root(), {100, 0, 50, 50}, "target", {{DragOver, '+'}, {DragLeave, '-'}, {MouseUp, '^'}, {MouseDrop, '.'}});
    // Events go to the window and not to a widget, so Qt itself picks the receiver, as it does
    // with a real mouse.
    QWindow* window = view->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(window, {11, 10});
    QTest::mouseMove(window, {295, 295});
    EXPECT_EQ(std::exchange(heard, {}), "source>");
    QTest::mouseMove(window, {110, 10});
    // The pointer is far outside the source, which is 50 wide, and yet the source hears the drag
    // first, before the object under the pointer.
    EXPECT_EQ(std::exchange(heard, {}), "source> target+");
    QTest::mouseRelease(window, Qt::LeftButton, {}, {110, 10});
    // The record was emptied before the release, so all five notes belong to it. The source gets
    // the release and the drop; the target, though it listens for both, is told only that the drag
    // has left.
    EXPECT_EQ(heard, "source> target+ source^ source. target-");
}

TEST_F(GXEvents, AResponderMayClearTheDiagramAndThrow)
{
    add(root(), {0, 0, 100, 100}, "back");
    GXObject* front = add(root(), {0, 0, 100, 100}, "front");
    // Clears the tree that is just being walked, then still uses its own object, which must
    // therefore live until the responder returns. It passes the event on, but `back` is no longer
    // there to hear it.
    front->registerEventResponder(MouseDown, [this, front](const GXEvent&) {
        root().clearChildren();
        return front->getParent() == nullptr;
    });
    // Qt does not support exceptions that leave an event handler, so this one must be caught on
    // the way: the hook gets a general message and stderr the detail.
    root().registerEventResponder(MouseUp, [](const GXEvent&) -> bool { throw std::runtime_error("refused"); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(heardOnClick({10, 10}), "");
    EXPECT_EQ(hooks.errors, std::vector<std::string>{"Query Builder could not complete the operation"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "refused\n");
}

TEST_F(GXEvents, TheViewOutlivesItsDiagram)
{
    add(root(), {0, 0, 100, 100}, "object");
    // Leaves an object under the pointer, so the view has met it by the time the diagram goes.
    hover({view->viewport(), QPoint(10, 10)});
    context.reset();
    EXPECT_EQ(heardOnClick({12, 12}), "");
}

TEST_F(GXEvents, TheDiagramOutlivesItsView)
{
    add(root(), {0, 0, 100, 100}, "object");
    view.reset();
    root().clearChildren();
    EXPECT_EQ(root().getControl(), nullptr);
}

} // namespace

} // namespace QB::Testing
