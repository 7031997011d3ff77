#include "controls/Widgets.h"

#include "core/base/Callback.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace QB {

bool isReturnKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

QList<QWidget*> tabStopsIn(QWidget* view)
{
    QList<QWidget*> stops;
    if (!view)
        return stops;
    QWidget* widget = view;
    do {
        const bool takesTab = (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isEnabled();
        if (takesTab && view->isAncestorOf(widget) && (widget == view || widget->isVisibleTo(view)))
            stops.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != view);
    return stops;
}

void showMenu(QWidget* owner, QPoint globalPosition, const std::function<void(QMenu&)>& fill)
{
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAttribute(Qt::WA_WindowPropagation);
    fill(*menu);
    if (menu->isEmpty())
        menu->deleteLater();
    else
        menu->popup(globalPosition);
}

void runOnMainThread(QObject* receiver, std::function<void()> job)
{
    Callback::runOperationOnMainThread([alive = QPointer(receiver), job = std::move(job)] {
        if (alive)
            job();
    });
}

} // namespace QB
