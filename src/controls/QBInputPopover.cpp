/*
 * Takes a popover from New through Open to Closed, with no way back. Showing moves it from its
 * owner to the window, covers that window, and starts to watch its size, the focus and close
 * requests; place works out the bubble again when the window or the content changes. Clicks,
 * Escape and requests all end in closePopover, which gives back the focus, hides, runs the
 * completion block and then schedules deletion. The view has to be set before showing, or an empty
 * one is used.
 */
#include "controls/QBInputPopover.h"

#include "controls/Notifications.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace QB {

namespace {

constexpr int Margin = 20;

/// Even without a margin the content keeps clear of the outline and its round corners.
constexpr int Rim = 3;
constexpr int CornerRadius = 6;
constexpr int DistanceFromWindowEdge = 6;

constexpr int ShadowWidth = 8;
constexpr int ShadowDrop = 2;
constexpr int ShadowAlphaPerLayer = 5;

bool holds(const QWidget* view, const void* object)
{
    // The object of a notification may be anything, so it is only ever compared.
    const QList<QWidget*> inside = view->findChildren<QWidget*>();
    return view == object || std::ranges::find(inside, object) != inside.end();
}

} // namespace

QBInputPopover::QBInputPopover(QWidget* owner) : QWidget(owner), _nextToView(owner)
{
    hide();
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ArrowCursor);
    // Once shown, the popover is a child of the window and no longer of its owner, so the owner's
    // end has to be watched for.
    connect(owner, &QObject::destroyed, this, [this] {
        // The whole window may be half destroyed by now, and is not to be touched.
        _state = State::Closed;
        _subscriptions.clear();
        deleteLater();
    });
}

QBInputPopover::~QBInputPopover()
{
    // The base class gives up the focus when this part of the object is already gone.
    qApp->disconnect(this);
}

void QBInputPopover::setView(QWidget* view, bool withMargin)
{
    _view = view;
    _margin = withMargin ? Margin : Rim;
    // Changing the parent hides a widget, so it is shown again, to appear together with the
    // popover.
    view->setParent(this);
    view->show();
}

void QBInputPopover::showWithPreferredEdge(Qt::Edge edge)
{
    if (_state != State::New)
        return;
    if (!_view)
        setView(new QWidget, true);
    _state = State::Open;
    _preferredEdge = edge;
    // Read before the content takes the focus, for closePopover to give it back.
    _formerFocus = window()->focusWidget();

    // Comes before place, whose geometry is in the coordinates of the window. The focus has to
    // wait until after show, because focusContent passes over a chosen widget that is not visible.
    setParent(window());
    setPalette(Theme::palette());
    place();
    raise();
    QWidget::show();
    focusContent();

    window()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusInside(now); });
    observeCloseRequests();
}

void QBInputPopover::closePopover(bool confirmed)
{
    if (!isOpen() || (confirmed && !popoverAbove() && _confirmationCheck && !_confirmationCheck()))
        return;
    // Set before the steps that can run other code: a nested call then returns at the first test,
    // so the block cannot run twice, and keepFocusInside lets the focus go.
    _state = State::Closed;
    _subscriptions.clear();

    // The block of a popover above may run an event loop, in which this one can be deleted.
    const QPointer alive(this);
    if (QBInputPopover* above = popoverAbove())
        above->closePopover(confirmed);
    if (!alive)
        return;

    if (_formerFocus && _formerFocus->isVisible())
        _formerFocus->setFocus(Qt::PopupFocusReason);
    // Follows the return of the focus, since Qt looks for another widget itself when the focused
    // one is hidden.
    hide();
    // Moved out of the member, so the block outlives the popover should that be deleted while it
    // runs.
    if (const CompletionBlock block = std::exchange(_completionBlock, {}))
        block(confirmed);
    // Only now, since the block may run an event loop to show a message.
    if (alive)
        deleteLater();
}

void QBInputPopover::observeCloseRequests()
{
    const auto confirmIfInside = [this](const Notification& request) {
        // A popover opened from this view is a child of the window, not of the view, so its
        // requests do not match here.
        if (holds(_view, request.object))
            closePopover(true);
    };
    _subscriptions.push_back(observeNotification(QBInputPopoverCloseDidRequestNotification, nullptr, confirmIfInside));
    _subscriptions.push_back(
        observeNotification(QBColumnSelectionTextViewDidEndEditingNotification, nullptr, confirmIfInside));
    _subscriptions.push_back(observeNotification(QBWindowReadyToCloseNotification, window(),
                                                 [this](const Notification&) { closePopover(false); }));
    _subscriptions.push_back(observeNotification(String::ThemeDidChangeNotification, nullptr,
                                                 [this](const Notification&) { setPalette(Theme::palette()); }));
}

bool QBInputPopover::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!bubbleRect().contains(static_cast<QMouseEvent*>(event)->pos()))
            closePopover(true);
        // A press on the bubble's own margin is swallowed too, without closing anything.
        return true;
    case QEvent::MouseButtonDblClick: // the second half of the click that has opened the popover
    case QEvent::ContextMenu:
    // Accepting this makes Qt deliver the key as a normal press instead of triggering a shortcut
    // of the window.
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::LayoutRequest:
        // The content has asked for a new layout, so its size hint may have changed.
        if (isOpen())
            place();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool QBInputPopover::eventFilter(QObject*, QEvent* event)
{
    if (isOpen() && event->type() == QEvent::Resize)
        place();
    else if (event->type() == QEvent::Hide && !event->spontaneous())
        closePopover(false);
    return false;
}

bool QBInputPopover::focusNextPrevChild(bool next)
{
    focusNextTabStopIn(_view, next);
    // Keeps Qt from moving the focus to a tab stop elsewhere in the window.
    return true;
}

void QBInputPopover::keyPressEvent(QKeyEvent* event)
{
    // Whatever the content leaves ends here: the window would take Return for Build and Escape for Cancel.
    event->accept();
    if (event->key() == Qt::Key_Escape)
        closePopover(false);
}

void QBInputPopover::paintEvent(QPaintEvent*)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(bubbleRect().adjusted(0, 0, -1, -1)), CornerRadius, CornerRadius);
    QPainterPath arrow;
    arrow.addPolygon(_placement.arrow);
    // The union removes the line between bubble and arrow. The half pixel puts the pen on whole
    // pixels: a bubble 100 wide at 10 runs from 10.5 to 109.5 and colours 10 to 109.
    outline = outline.united(arrow).translated(0.5, 0.5);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, Theme::isDark() ? 2 * ShadowAlphaPerLayer : ShadowAlphaPerLayer));
    // The layers overlap, so the shadow is darkest at the bubble, where eight of alpha 5 add up to
    // about 37, and fades to a single 5 outside.
    for (int spread = 1; spread <= ShadowWidth; ++spread) {
        const QRect layer = bubbleRect().translated(0, ShadowDrop).adjusted(-spread, -spread, spread, spread);
        painter.drawRoundedRect(layer, CornerRadius + spread, CornerRadius + spread);
    }
    painter.setPen(Theme::borderColor());
    painter.setBrush(palette().base());
    painter.drawPath(outline);
}

void QBInputPopover::place()
{
    setGeometry(window()->rect());
    // While the view is hidden the last anchor stays in use. The size of at least 1 by 1 below
    // means isNull holds only until the first one is taken.
    if (_nextToView && _nextToView->window() == window() && (_nextToView->isVisible() || _anchor.isNull())) {
        const QRect part = _relativeRect == QRect() ? _nextToView->rect() : _relativeRect;
        _anchor = QRect(_nextToView->mapTo(window(), part.topLeft()), part.size().expandedTo({1, 1}));
    }

    const QMargins margins = QMargins() + _margin;
    // The maximum is applied last and wins. A hint of 200 by 22 with a minimum width of 260 gives
    // 260 by 22, and with margins of 20 a bubble of 300 by 62.
    const QSize wanted = _view->sizeHint().expandedTo(_view->minimumSize()).boundedTo(_view->maximumSize());
    const QRect bounds = rect().marginsRemoved(QMargins() + DistanceFromWindowEdge);
    _placement = placePopover(wanted.grownBy(margins), _anchor, _preferredEdge, bounds);
    _view->setGeometry(bubbleRect().marginsRemoved(margins));
    update();
}

void QBInputPopover::focusContent()
{
    // The content may have chosen a widget already; else the buttons of a tab bar should not come before the editor.
    QWidget* chosen = _view->focusProxy() ? _view->focusProxy() : _view->focusWidget();
    if (!chosen || !chosen->isVisible()) {
        const QList<QWidget*> stops = tabStopsIn(_view);
        const auto editor =
            std::ranges::find_if(stops, [](QWidget* stop) { return !stop->inherits("QAbstractButton"); });
        // Without an editor the sheet itself takes the focus, so that Escape still arrives here.
        chosen = editor != stops.end() ? *editor : this;
    }
    chosen->setFocus(Qt::TabFocusReason);
}

void QBInputPopover::keepFocusInside(QWidget* focused)
{
    // Focus in another window, or none at all, is left alone, and an open popover above looks
    // after its own.
    if (isOpen() && focused && focused->window() == window() && !isAncestorOf(focused) && !popoverAbove())
        focusContent();
}

// Finds the nearest open one above, which closes those above it in turn: of A, B and C the blocks
// run in the order C, B, A. To be called only once shown, as this popover must be among the
// window's direct children.
QBInputPopover* QBInputPopover::popoverAbove() const
{
    // Children are listed in the order in which they are stacked.
    const auto popovers = window()->findChildren<QBInputPopover*>(Qt::FindDirectChildrenOnly);
    const auto above = std::find_if(std::ranges::find(popovers, this) + 1, popovers.end(),
                                    [](const QBInputPopover* popover) { return popover->isOpen(); });
    return above == popovers.end() ? nullptr : *above;
}

} // namespace QB
