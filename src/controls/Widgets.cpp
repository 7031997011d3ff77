#include "controls/Widgets.h"

#include "controls/Theme.h"
#include "core/base/Callback.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace QB {

namespace {

void collectShown(const QWidget* parent, QList<QWidget*>& found)
{
    QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget* child) { return !child->isVisible() || child->isWindow(); });
    std::ranges::stable_sort(children, {}, &QWidget::y);
    while (!children.isEmpty()) {
        const int lineBottom = children.front()->geometry().bottom();
        const auto lineEnd = std::find_if(children.begin() + 1, children.end(),
                                          [&](const QWidget* child) { return child->y() > lineBottom; });
        std::ranges::stable_sort(children.begin(), lineEnd, {}, &QWidget::x);
        for (QWidget* child : QList(children.begin(), lineEnd)) {
            found.append(children.takeFirst());
            collectShown(child, found);
        }
    }
}

/// A menu chooses only by a click of its own. The second click of a double click whose first one opened the menu would
/// choose whatever item came to lie under the pointer, which the user had not seen; the menu stays open instead.
class SecondClickFilter : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MouseButtonDblClick; }
};

} // namespace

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

QList<QWidget*> shownWidgetsIn(const QWidget* view)
{
    QList<QWidget*> found;
    if (view)
        collectShown(view, found);
    return found;
}

QList<QWidget*> tabStopsIn(QWidget* view)
{
    QList<QWidget*> stops = shownWidgetsIn(view);
    if (view)
        stops.prepend(view);
    stops.removeIf([](const QWidget* widget) {
        // The editor of a combo box passes the focus to the box, which is a stop itself.
        return !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || !widget->isEnabled();
    });
    return stops;
}

void focusNextTabStopIn(QWidget* view, bool next)
{
    const QList<QWidget*> stops = tabStopsIn(view);
    if (stops.isEmpty())
        return;
    const qsizetype current = stops.indexOf(view->window()->focusWidget());
    const qsizetype target = next ? (current + 1) % stops.size() : (current > 0 ? current : stops.size()) - 1;
    view->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void showMenu(QWidget* owner, QPoint globalPosition, const std::function<void(QMenu&)>& fill)
{
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAttribute(Qt::WA_WindowPropagation);
    menu->installEventFilter(new SecondClickFilter(menu));
    if (Theme::isDark()) {
        // A dark menu has no visible outline, and would melt into the list below it.
        QPalette raised = menu->palette();
        raised.setColor(QPalette::Base, raised.color(QPalette::Button));
        menu->setPalette(raised);
    }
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
