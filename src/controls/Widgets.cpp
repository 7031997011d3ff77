#include "controls/Widgets.h"

#include "core/base/Callback.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace QB {

void stackWithoutGaps(QBoxLayout* layout, std::initializer_list<QWidget*> widgets)
{
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
}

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

QRect movedInto(QRect rect, const QRect& bounds)
{
    rect.moveLeft(std::max(bounds.left(), std::min(rect.left(), bounds.right() + 1 - rect.width())));
    rect.moveTop(std::max(bounds.top(), std::min(rect.top(), bounds.bottom() + 1 - rect.height())));
    return rect;
}

QByteArray dragMarkOf(const QWidget* source)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '/' + QByteArray::number(quintptr(source));
}

void runOnMainThread(QObject* receiver, std::function<void()> job)
{
    Callback::runOperationOnMainThread([alive = QPointer(receiver), job = std::move(job)] {
        if (alive)
            job();
    });
}

} // namespace QB
