/*
 * Keeps one join link in step with the anchors it connects, paints it, and turns clicks into
 * requests for the join editor. setTargetPairs() registers the link with its anchors and drops the
 * old course; customLayout() then works out the new course and the rect. Until that has run there
 * is no geometry, and the link is neither visible nor open to the mouse. The geometry is in the
 * diagram's coordinates, so painting, invalidation and hit tests convert by the top left corner of
 * the rect.
 */
#include "diagram/links/QBGXJoinLink.h"

#include "core/base/DoubleClickInterval.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/links/JoinLinkPainter.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace QB::DiagramGX {

namespace {

constexpr double PromptDuration = 2.5;
constexpr int LongestClickDelay = 200;

/// A slanted line is invalidated in pieces of about this height, rather than as the large rectangle around it.
constexpr double DirtyPieceHeight = 96;
/// Enough around the end of a stub for the stub itself and the mark on the hand.
constexpr QMargins EndMargins(24, JoinLinkPainter::LineReach, 24, JoinLinkPainter::LineReach);

GXRect rectAround(const GXDoublePoint& a, const GXDoublePoint& b, const QMargins& margins)
{
    return QRectF(a, b).normalized().marginsAdded(margins).toAlignedRect();
}

} // namespace

QBGXJoinLink::QBGXJoinLink()
    : _prompt(PromptDuration, [this] { promptFrame(); }), _clickTimer(*this, [this] { requestEditJoin(); })
{
    using enum GXEventResponderType;
    registerEventResponder(MouseDown, [this](const GXEvent& event) { return responderMouseDown(event); });
    registerEventResponder(MouseUp, [this](const GXEvent& event) { return responderMouseUp(event); });
    registerEventResponder(MouseDoubleClick, [this](const GXEvent&) {
        requestEditJoin();
        return false;
    });
    registerEventResponder(MouseMove, [this](const GXEvent&) {
        showCursor(GXCursor::PointingHand);
        return false;
    });
}

void QBGXJoinLink::setJoinType(JoinType type, const std::string& text)
{
    const QString shownText = QString::fromStdString(text);
    // The reach is 0 until the first call, which therefore goes through even when its type and
    // text equal the defaults.
    if (_imageReach > 0 && type == _joinType && shownText == _joinTypeText)
        return;
    // The old and the new picture can differ in size, so the area is invalidated on both sides of
    // the change.
    invalidate();
    _joinType = type;
    _joinTypeText = shownText;
    _imageReach = JoinLinkPainter::imageReach(type, shownText);
    invalidate();
    setRequireToVerifyLayout();
}

void QBGXJoinLink::setMarked(bool marked)
{
    if (std::exchange(_marked, marked) != marked)
        invalidate();
}

void QBGXJoinLink::setTargetPairs(std::vector<TargetPair> pairs, std::optional<TargetPair> fallback)
{
    if (pairs == _targetPairs && fallback == _fallbackTargetPair)
        return;
    // Must come first: once the geometry is reset, getVisible() is false and invalidate() does
    // nothing. The old anchors are released before the pairs change, as availableTargetPairs()
    // reads the members.
    invalidate();
    for (const auto& [first, second] : availableTargetPairs()) {
        first->unconnectJoinLink(*this);
        second->unconnectJoinLink(*this);
    }
    _targetPairs = std::move(pairs);
    _fallbackTargetPair = fallback;
    for (const auto& [first, second] : availableTargetPairs()) {
        first->connectJoinLink(*this);
        second->connectJoinLink(*this);
    }
    _geometry.reset();
    setRequireToVerifyLayout();
}

void QBGXJoinLink::removeTargetPairsOf(const QBGXJoinLinkAdaptor& adaptor)
{
    const auto namesAdaptor = [&](const TargetPair& pair) { return pair.first == &adaptor || pair.second == &adaptor; };
    std::vector<TargetPair> pairs = _targetPairs;
    std::erase_if(pairs, namesAdaptor);
    const bool dropsFallback = _fallbackTargetPair && namesAdaptor(*_fallbackTargetPair);
    setTargetPairs(std::move(pairs), dropsFallback ? std::nullopt : _fallbackTargetPair);
}

std::vector<QBGXJoinLink::TargetPair> QBGXJoinLink::availableTargetPairs() const
{
    std::vector<TargetPair> pairs = _targetPairs;
    if (_fallbackTargetPair)
        pairs.push_back(*_fallbackTargetPair);
    return pairs;
}

std::optional<QBGXJoinLink::TargetPair> QBGXJoinLink::drawnPair() const
{
    return _targetPairs.empty() ? _fallbackTargetPair : _targetPairs.front();
}

bool QBGXJoinLink::docksAt(const QBGXJoinLinkAdaptor& adaptor, Hand hand) const
{
    const std::optional<TargetPair> pair = drawnPair();
    return pair && _geometry &&
           ((pair->first == &adaptor && _geometry->startHand == hand) ||
            (pair->second == &adaptor && _geometry->endHand == hand));
}

GXPoint QBGXJoinLink::obtainCenterPoint() const
{
    return _geometry ? _geometry->center().toPoint() - getRect().topLeft() : GXPoint();
}

bool QBGXJoinLink::isAvailableInRelationMode(JoinLinkRelationMode mode) const
{
    const std::optional<TargetPair> pair = drawnPair();
    // Asks only the first anchor, so both anchors of a pair have to belong to the same mode.
    return pair && pair->first->isAvailableInRelationMode(mode);
}

bool QBGXJoinLink::getVisible() const
{
    const QBGXDiagram* diagram = getDiagram();
    return _geometry && diagram && isAvailableInRelationMode(diagram->relationMode());
}

void QBGXJoinLink::removedFromDiagram()
{
    setTargetPairs({});
    _prompt.stop();
}

GXRect QBGXJoinLink::imageRect() const
{
    // Needs a geometry. The result is a square that reaches _imageReach from the centre to each
    // side, enough at any angle of the picture.
    return rectAround(_geometry->center(), _geometry->center(), QMargins() + _imageReach);
}

void QBGXJoinLink::customLayout()
{
    const std::optional<TargetPair> pair = drawnPair();
    if (!pair)
        return;
    const auto geometry = JoinLinkGeometry::between(*pair->first, *pair->second);
    // The first call covers the old course, the second the new one. After setTargetPairs() the
    // first does nothing, as there is no geometry yet.
    if (geometry != _geometry) {
        invalidate();
        _geometry = geometry;
        invalidate();
    }
    const QLineF stretch = geometry.middleStretch();
    setRect(rectAround(stretch.p1(), stretch.p2(), EndMargins) | imageRect());
}

void QBGXJoinLink::invalidate()
{
    if (!getVisible())
        return;
    const auto invalidateInDiagram = [this](const GXRect& rect) {
        invalidateRect(rect.translated(-getRect().topLeft()));
    };
    const QLineF stretch = _geometry->middleStretch();
    // A stretch 300 wide and 200 high gives 200 / 96, rounded up to 3 pieces; a level or upright
    // one gives 0 and is raised to 1. The loop counts in doubles so that piece / pieces keeps its
    // fraction.
    const int pieces = std::max(1, qCeil(std::min(std::abs(stretch.dx()), std::abs(stretch.dy())) / DirtyPieceHeight));
    for (double piece = 0; piece < pieces; ++piece)
        invalidateInDiagram(
            rectAround(stretch.pointAt(piece / pieces), stretch.pointAt((piece + 1) / pieces), EndMargins));
    if (showsJoinTypeImage())
        invalidateInDiagram(imageRect());
}

void QBGXJoinLink::paint(GXPaintConfig& config)
{
    const JoinLinkAppearance appearance{
        .geometry = *_geometry,
        .joinType = _joinType,
        .joinTypeText = _joinTypeText,
        .showsImage = showsJoinTypeImage(),
        .selected = getSelected(),
        .marked = _marked,
        .promptProgress = _prompt.isRunning() ? std::optional(_prompt.progress()) : std::nullopt,
    };
    config.painter().translate(-getRect().topLeft());
    JoinLinkPainter(config.painter(), appearance).paint();
}

void QBGXJoinLink::startPromptEffectAnimation()
{
    getDiagram()->getAnimationTimer().playAnimation(_prompt);
}

void QBGXJoinLink::promptFrame()
{
    // The prompt stops past 0.6 of its duration, when nothing more of it shows. The invalidation
    // follows the stop, so that the last repaint is one without the prompt.
    if (!JoinLinkPainter::promptShows(_prompt.progress()))
        _prompt.stop();
    invalidate();
}

bool QBGXJoinLink::shouldTriggerEvent(GXEventResponderType type, const GXPoint& point) const
{
    if (!_geometry)
        return false;
    const GXDoublePoint inDiagram = point + getRect().topLeft();
    // Moves and releases count only on the picture, so the bare line gives no hand cursor and
    // starts no single click. In field mode, which has no picture, it takes a double click to ask
    // for the editor.
    const bool lineCounts = type == GXEventResponderType::MouseDown || type == GXEventResponderType::MouseDoubleClick;
    return (lineCounts && _geometry->isOnLine(inDiagram)) ||
           (showsJoinTypeImage() && _geometry->isOnImage(inDiagram, _joinType));
}

bool QBGXJoinLink::responderMouseDown(const GXEvent& event)
{
    getDiagram()->handleJoinLinkPressed(*this, event);
    return false;
}

bool QBGXJoinLink::responderMouseUp(const GXEvent& event)
{
    if (!event.containsEventKey(GXEventKeyLeftButton))
        return false;
    // A release while the timer runs cancels the waiting click. Otherwise the wait is the
    // double-click interval, cut to 200 at most.
    if (_clickTimer.isRunning())
        _clickTimer.stop();
    else
        _clickTimer.start(std::min(DoubleClickInterval(), LongestClickDelay));
    return false;
}

void QBGXJoinLink::requestEditJoin()
{
    // Ends a click that still waits, or its timer would ask for the editor once more.
    _clickTimer.stop();
    getDiagram()->context().triggerRequestEditJoinCallback(*this);
}

} // namespace QB::DiagramGX
