/*
 * Turns spots of widgets into mouse and key events at window level, and keeps the event loop going
 * between them. A gesture first becomes a `WindowPoint`, which handles what is pending and fixes
 * window and position; then the events are sent, and `processEvents` lets their effects happen.
 * Drags take a path of their own: the data is caught as the drag is deleted, then delivered to the
 * target by hand-made events. Keys go to whichever window `keyWindow` finds at that moment.
 */
#include "support/ui/Input.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <stdexcept>

namespace QB::Testing {

namespace {

// The limit for `waitUntil`, which returns as soon as its condition holds.
constexpr int PatienceMilliseconds = 20'000;

/// Worked out before a gesture starts, since the widget may not outlive it.
struct WindowPoint {
    // Left implicit so that a `Spot` can be passed straight to `pressAndRelease`. It runs the
    // event loop, so build it before the first event of a gesture.
    WindowPoint(const Spot& spot)
    {
        // What is pending may delete the widget, such as a popover whose editor goes away.
        const QPointer<QWidget> widget = spot.widget;
        processEvents();
        if (!widget)
            throw std::logic_error("The widget to point at has gone before the mouse came");
        window = spot.widget->window()->windowHandle();
        position = spot.widget->mapTo(spot.widget->window(), spot.position);
    }

    // Becomes null if the window is deleted in mid-gesture.
    QPointer<QWindow> window;
    QPoint position;
};

/// The offscreen platform ends every drag at once; this keeps its data as the drag is thrown away.
class DragCatcher : public QObject {
public:
    // As a filter on the application it sees the events of all objects in this thread; Qt removes
    // it when the catcher is destroyed.
    DragCatcher() { qApp->installEventFilter(this); }

    QMimeData data;
    Qt::DropActions actions;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The deferred deletion is the last moment at which the drag and its data can still be
        // read. The data is copied, since the original goes with the drag, and false lets the
        // deletion proceed.
        const auto* drag = event->type() == QEvent::DeferredDelete ? qobject_cast<QDrag*>(watched) : nullptr;
        if (!drag)
            return false;
        actions = drag->supportedActions();
        for (const QString& format : drag->mimeData()->formats())
            data.setData(format, drag->mimeData()->data(format));
        return false;
    }
};

// An open popup comes before a modal dialog, and that before the active window. Pending events run
// first, as they may open or close one of these.
QWindow* keyWindow()
{
    processEvents();
    const QWidget* widget = QApplication::activePopupWidget();
    if (!widget)
        widget = QApplication::activeModalWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    if (!widget)
        throw std::logic_error("No window is there to take a key");
    return widget->windowHandle();
}

void pressAndRelease(const WindowPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseMove(point.window, point.position);
    QTest::mousePress(point.window, button, modifiers, point.position);
    // The press may have closed the window, which leaves nothing to release over.
    if (point.window)
        QTest::mouseRelease(point.window, button, modifiers, point.position);
    processEvents();
}

} // namespace

Spot::Spot(QWidget* widget, std::optional<QPoint> position) : widget(widget)
{
    if (!widget)
        throw std::logic_error("The widget to point at is not there");
    // Layouts may still be waiting to give a new widget its size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The centre depends on the size, so it is read after the layouts have run.
    this->position = position.value_or(widget->rect().center());
}

void hover(Spot spot)
{
    const WindowPoint point(spot);
    QTest::mouseMove(point.window, point.position);
    processEvents();
}

void click(Spot spot, Qt::KeyboardModifiers modifiers)
{
    pressAndRelease(spot, Qt::LeftButton, modifiers);
}

void doubleClick(Spot spot)
{
    const WindowPoint point(spot);
    QTest::mouseMove(point.window, point.position);
    QTest::mouseDClick(point.window, Qt::LeftButton, {}, point.position);
    processEvents();
}

void rightClick(Spot spot)
{
    pressAndRelease(spot, Qt::RightButton, {});
}

bool dragAndDrop(Spot from, Spot to)
{
    const WindowPoint start(from);
    const WindowPoint end(to);
    // Made after both points, whose constructors run events, so that it catches no drag from
    // before this gesture.
    DragCatcher drag;

    QTest::mouseMove(start.window, start.position);
    QTest::mousePress(start.window, Qt::LeftButton, {}, start.position);
    // With a start distance of 10, the pointer moves to 1, 2 and then 20 pixels from the press:
    // the first two stay below the threshold and the last passes it.
    for (const int distance : {1, 2, 2 * QApplication::startDragDistance()})
        QTest::mouseMove(start.window, start.position + QPoint(distance, 0));
    // Deferred deletions run here, which is when the catcher gets its data. If it has none
    // afterwards, no drag began.
    processEvents();

    bool isDropped = false;
    if (!drag.data.formats().isEmpty()) {
        QDragEnterEvent enter(end.position, drag.actions, &drag.data, Qt::LeftButton, {});
        QDragMoveEvent move(end.position, drag.actions, &drag.data, Qt::LeftButton, {});
        QDropEvent drop(end.position, drag.actions, &drag.data, Qt::LeftButton, {});
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(end.window, &enter);
        // The answer to the enter event is the starting answer for the move, so a target that
        // decides on entry and leaves moves alone still gets the drop. A refused move sends a
        // leave event instead, and the undelivered drop counts as refused.
        move.setAccepted(enter.isAccepted());
        QCoreApplication::sendEvent(end.window, &move);
        QCoreApplication::sendEvent(end.window, move.isAccepted() ? static_cast<QEvent*>(&drop) : &leave);
        isDropped = drop.isAccepted();
    }
    // A real drag swallows the release, so it must not count as a click here either.
    QTest::mouseRelease(start.window, Qt::LeftButton, {}, {start.window->width() - 1, 0});
    processEvents();
    return isDropped;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyWindow(), key, modifiers);
    processEvents();
}

void type(const QString& text)
{
    for (const QChar character : text) {
        // For letters such as "a", the key code equals the code of the capital, here 0x41 or
        // Key_A, while the text sent along keeps the case as typed. The window is looked up for
        // each character, since a key may open or close one.
        const auto key = character == '\n' ? Qt::Key_Return : Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, keyWindow(), key, QString(character), {});
    }
    processEvents();
}

void retype(const QString& text)
{
    // With an empty text, the call just clears the editor.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    type(text);
}

void showWindow(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        throw std::runtime_error("The window did not become active");
    processEvents();
}

void processEvents()
{
    // Events queue jobs and jobs post events, so one round is not enough.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::processEvents();
        if (settler)
            settler();
        // Deferred deletions wait for control to return to their event loop, so they are sent
        // explicitly here. They come after the settler, whose jobs may ask for some.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(
        [&] {
            // Qt's wait handles events but does not know the settler, so each check runs a full
            // round before it asks the condition.
            processEvents();
            return condition();
        },
        PatienceMilliseconds);
}

} // namespace QB::Testing
