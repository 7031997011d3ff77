// Small conveniences over Qt's widgets that several views need.

#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;
class QMenu;

namespace QB {

/// The nearest ancestor of the given class, never the view itself; null if there is none.
template <class View>
View* obtainSuperviewOfClass(const QWidget* view)
{
    for (QWidget* ancestor = view->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* found = dynamic_cast<View*>(ancestor))
            return found;
    }
    return nullptr;
}

/// Fills the layout with the widgets, edge to edge.
void stackWithoutGaps(QBoxLayout* layout, std::initializer_list<QWidget*> widgets);

/// Return or the keypad's Enter.
bool isReturnKey(const QKeyEvent& event);

/// What is visible inside `view`, which may be null, in reading order: top to bottom, and left to right in a line.
QList<QWidget*> shownWidgetsIn(const QWidget* view);

/// Those of them, and `view` itself, that Tab stops at.
QList<QWidget*> tabStopsIn(QWidget* view);

/// Moves the focus round these stops. Qt's own order is that of creation, and rows are created all the time.
void focusNextTabStopIn(QWidget* view, bool next);

/// Opens a menu that `fill` has filled, unless it stays empty, and returns at once. The menu deletes itself.
void showMenu(QWidget* owner, QPoint globalPosition, const std::function<void(QMenu&)>& fill);

/// `rect` moved as little as it takes to lie within `bounds`; if it is too large, to their top or left edge.
QRect movedInto(QRect rect, const QRect& bounds);

/// The data by which a view knows its own drags from those of other windows and processes.
QByteArray dragMarkOf(const QWidget* source);

/// Runs `job` through the host's main-thread hook, unless `receiver` is gone by then.
void runOnMainThread(QObject* receiver, std::function<void()> job);

} // namespace QB
