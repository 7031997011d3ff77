// Mouse and keyboard for tests. Events enter at the window, as the platform's do, so they reach whatever lies on top
// at that point or has the focus: a covered or scrolled-away widget cannot be clicked.

#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace QB::Testing {

/// A point of a widget; its centre unless another is given. A null widget throws, which fails the test.
struct Spot {
    Spot(QWidget* widget, std::optional<QPoint> position = {});

    QWidget* widget;
    QPoint position;
};

void hover(Spot spot);
void click(Spot spot, Qt::KeyboardModifiers modifiers = {});
void doubleClick(Spot spot);
void rightClick(Spot spot);

/// Presses at `from` and moves far enough for a `QDrag` to begin, then drops its data at `to`.
/// False if no drag began or the target refused it.
bool dragAndDrop(Spot from, Spot to);

/// To the open menu, else to the active window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void type(const QString& text);

/// Selects all of the focused editor's text and types over it.
void retype(const QString& text);

/// Shows a window and waits until it has the focus.
void showWindow(QWidget& window);

/// Runs the jobs that the host's hooks have queued; empty where there are none, or a test runs them itself.
inline std::function<void()> settler;

/// Handles all pending events, deferred deletions and queued jobs. Every gesture above ends with it.
void processEvents();

/// Handles events until `condition` holds; false if it has not within several seconds.
bool waitUntil(const std::function<bool()>& condition);

} // namespace QB::Testing
