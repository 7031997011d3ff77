/*
 * Paints one join link in layers, from the bottom up: the prompt's waves, the halo of a selected
 * link, the line, and the picture of the join type. The constructor works out the strength of the
 * flash once, and flashed() then mixes it into the colours of line and picture. The picture is
 * built around the origin, and imageTransform() moves it to the middle of the link and turns it
 * along the line. The painting has to stay within LineReach and imageReach(), because QBGXJoinLink
 * sizes its rect and its repaints by them.
 */
#include "diagram/links/JoinLinkPainter.h"

#include "core/base/Callback.h"
#include "core/base/Color.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/DrawingTools.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <numbers>

namespace QB::DiagramGX {

namespace {

using Tools::Painter::roundPen;

const GXColor ImageColor(54, 170, 232);
const GXColor ImageDetailColor(34, 114, 188);
const GXColor WaveColor(77, 208, 225);
const GXColor FlashColor(179, 255, 255);
const GXColor WarningColor(QRgb{Color::PanelWarningColor});

constexpr double BoldLineWidth = 2;
constexpr double SelectionOutlineWidth = 6;
constexpr double ImageHalfLength = 21;
constexpr double RingWidth = 2;
constexpr int LeftCircle = -1;
constexpr int RightCircle = 1;

// The prompt's times are shares of its whole duration.
constexpr int WaveCount = 3;
constexpr double WaveDuration = 0.4;
// The last wave starts at 0.16 and ends at 0.56, so the waves are over before the flash ends at
// 0.6. promptShows() relies on that and tests the flash alone.
constexpr double WaveDelay = 0.08;
constexpr double WaveFadeStart = 0.6; ///< a share of one wave's life
constexpr double WaveOpacity = 0.3;
constexpr double WaveOpacityLoss = 0.7; ///< over the whole prompt
constexpr double WaveStartWidth = 2;
// A wave ends 2 + 20 = 22 wide, which is 11 to each side of the line and still within LineReach. A
// larger growth could paint outside the invalidated area.
constexpr double WaveGrowth = 20;
constexpr double FlashDuration = 0.6;
constexpr double FlashOpacity = 0.8;

/// Below the circles of a level picture.
QRectF customTextRect(const QString& text)
{
    const QFontMetricsF metrics(diagramFont());
    const double width = metrics.horizontalAdvance(text);
    return {-width / 2, JoinImageCircles::of(JoinTypeCustom).radius + metrics.height() / 2, width, metrics.height()};
}

} // namespace

int JoinLinkPainter::imageReach(JoinType type, const QString& joinTypeText)
{
    // The text is centred below the origin, so its bottom corners are its furthest points, and
    // their distance holds however the picture is turned.
    const double textReach =
        type == JoinTypeCustom ? QLineF({}, customTextRect(joinTypeText).bottomRight()).length() : 0;
    return qCeil(std::max(ImageHalfLength + LineReach, textReach + 1));
}

bool JoinLinkPainter::promptShows(double progress)
{
    return progress <= FlashDuration;
}

JoinLinkPainter::JoinLinkPainter(GXPainter& painter, const JoinLinkAppearance& link)
    : _painter(painter), _link(link), _circles(JoinImageCircles::of(link.joinType))
{
    // The flash follows half a cosine wave: 0.8 at progress 0, 0.4 at 0.3 and 0 at 0.6. Past that
    // point the cosine would rise again, hence the test.
    if (link.promptProgress && promptShows(*link.promptProgress))
        _flash = FlashOpacity * (std::cos(*link.promptProgress / FlashDuration * std::numbers::pi) + 1) / 2;
}

void JoinLinkPainter::paint()
{
    if (_link.promptProgress)
        drawPromptWaves(*_link.promptProgress);
    if (_link.selected)
        drawOutline(QPen(SelectionHaloColor, SelectionOutlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    drawLine();
    if (_link.showsImage)
        drawImage();
}

GXColor JoinLinkPainter::flashed(const GXColor& color) const
{
    // With _flash at 0.4, a red of 54 becomes 54 + (179 - 54) * 0.4 = 104. Alpha is not mixed in,
    // so only opaque colours belong here.
    const auto mix = [this](int own, int flash) { return qRound(own + (flash - own) * _flash); };
    return {mix(color.red(), FlashColor.red()), mix(color.green(), FlashColor.green()),
            mix(color.blue(), FlashColor.blue())};
}

QPainterPath JoinLinkPainter::circle(int side, double inset) const
{
    QPainterPath path;
    path.addEllipse(QPointF(side * _circles.offset, 0), _circles.radius - inset, _circles.radius - inset);
    return path;
}

QPainterPath JoinLinkPainter::bothCircles(double inset) const
{
    QPainterPath path = circle(LeftCircle, inset);
    path.addPath(circle(RightCircle, inset));
    // With the default odd-even rule the overlap of the circles would stay unfilled.
    path.setFillRule(Qt::WindingFill);
    return path;
}

/// The picture is drawn around the origin, with the link's first side on the left.
QTransform JoinLinkPainter::imageTransform() const
{
    const GXDoublePoint center = _link.geometry.center();
    return QTransform::fromTranslate(center.x(), center.y()).rotate(_link.geometry.angle());
}

void JoinLinkPainter::drawPromptWaves(double progress)
{
    for (int wave = 0; wave < WaveCount; ++wave) {
        // At progress 0.24 the three waves have the ages 0.6, 0.4 and 0.2. An age outside 0 to 1
        // means that the wave has not begun or is over.
        const double age = (progress - wave * WaveDelay) / WaveDuration;
        if (age < 0 || age > 1)
            continue;
        const double fade = std::min(1.0, (1 - age) / (1 - WaveFadeStart));
        const double alpha = WaveOpacity * fade * (1 - WaveOpacityLoss * progress);
        drawOutline(roundPen(gxWithAlpha(WaveColor, alpha), WaveStartWidth + WaveGrowth * age));
    }
}

void JoinLinkPainter::drawOutline(const QPen& pen)
{
    const JoinLinkGeometry& geometry = _link.geometry;
    QPainterPath path(geometry.start);
    path.lineTo(geometry.middleStretch().p1());
    path.lineTo(geometry.middleStretch().p2());
    path.lineTo(geometry.end);
    if (_link.showsImage)
        path.addPath(imageTransform().map(bothCircles()));
    // One stroke for all, or the translucent colour would darken where its parts overlap.
    _painter.strokePath(path, pen);
}

void JoinLinkPainter::drawLine()
{
    const JoinLinkGeometry& geometry = _link.geometry;
    const QLineF stretch = geometry.middleStretch();
    // On a stretch shorter than 42 the gap shrinks to half its length, so that the line never
    // doubles back over the stubs. A stretch of 30 gives 15 and leaves just the stubs; one without
    // length gives 0 and an unbroken line.
    const double gap = _link.showsImage ? std::min(ImageHalfLength, stretch.length() / 2) : 0;
    QPainterPath path(geometry.start);
    path.lineTo(stretch.p1());
    if (gap > 0) {
        path.lineTo(geometry.pointOnAxis(-gap));
        path.moveTo(geometry.pointOnAxis(gap));
    }
    path.lineTo(stretch.p2());
    path.lineTo(geometry.end);

    // A line an odd number of pixels wide is only sharp along the middle of a row of pixels.
    const double width = _link.showsImage ? BoldLineWidth : 1;
    const double pixelsPerUnit = _painter.deviceTransform().m11();
    // At a scale of 1 the bold line covers 2 pixels and stays put, while the thin one covers 1 and
    // moves up by half a pixel. At 1.5 the bold line covers 3 and is the one that moves.
    if (qRound(width * pixelsPerUnit) % 2 == 1)
        path.translate(0, -0.5 / pixelsPerUnit);
    const GXColor color = _link.marked ? WarningColor : DiagramColorTheme::currentTheme().joinLine;
    _painter.strokePath(path, roundPen(flashed(color), width));
}

void JoinLinkPainter::drawImage()
{
    _painter.save();
    _painter.setTransform(imageTransform(), true);
    switch (_link.joinType) {
    case JoinTypeCustom:
        drawCustomImage();
        break;
    case JoinTypeCross:
        drawCrossImage();
        break;
    case JoinTypeFullOuter:
        drawFullOuterImage();
        break;
    case JoinTypeLeft:
        drawFilledPart(circle(LeftCircle));
        break;
    case JoinTypeRight:
        drawFilledPart(circle(RightCircle));
        break;
    case JoinTypeComma:
    case JoinTypeInner: {
        // The lens, from two arcs that meet where the circles cross.
        const double halfSweep = qRadiansToDegrees(std::acos(_circles.offset / _circles.radius));
        constexpr double HalfTurn = 180;
        QPainterPath lens;
        // The circles cross at x = 0, so the cosine of halfSweep is offset / radius; an offset of
        // half the radius gives 60 degrees. Qt counts angles counterclockwise: the first arc
        // climbs the right side of the left circle, and the second comes down the left side of the
        // right one.
        lens.arcMoveTo(circle(LeftCircle).boundingRect(), -halfSweep);
        lens.arcTo(circle(LeftCircle).boundingRect(), -halfSweep, 2 * halfSweep);
        lens.arcTo(circle(RightCircle).boundingRect(), HalfTurn - halfSweep, 2 * halfSweep);
        drawFilledPart(lens);
        break;
    }
    }
    _painter.restore();
}

/// Two rings, filled in the `part` whose rows the join keeps.
void JoinLinkPainter::drawFilledPart(const QPainterPath& part)
{
    // The inset puts the middle of the ring's stroke 1 inside the radius, so that its outer edge
    // lies on the radius itself. The ring comes last, because the background fill reaches to the
    // middle of its stroke.
    _painter.fillPath(bothCircles(RingWidth / 2), flashed(DiagramColorTheme::currentTheme().background));
    _painter.fillPath(part, flashed(ImageColor));
    _painter.strokePath(bothCircles(RingWidth / 2), roundPen(flashed(ImageColor), RingWidth));
}

/// Both circles filled, each one's rim cut as a gap through the other.
void JoinLinkPainter::drawFullOuterImage()
{
    _painter.fillPath(bothCircles(), flashed(ImageColor));

    // The gap runs just outside one circle, and ends where it leaves the other.
    const double gapRadius = _circles.radius + RingWidth / 2;
    const double distance = 2 * _circles.offset;
    // The law of cosines, in the triangle of both centres and the point where the gap leaves the
    // right circle. A radius of 10 and an offset of 5 give 121 / 220 = 0.55, about 57 degrees.
    const double cosine =
        (gapRadius * gapRadius + distance * distance - _circles.radius * _circles.radius) / (2 * gapRadius * distance);
    const double halfSweep = qRadiansToDegrees(std::acos(cosine));
    const QRectF around = circle(LeftCircle, -RingWidth / 2).boundingRect();
    QPainterPath gaps;
    gaps.arcMoveTo(around, -halfSweep);
    gaps.arcTo(around, -halfSweep, 2 * halfSweep);
    gaps.addPath(QTransform::fromScale(-1, 1).map(gaps));

    const QPen background = roundPen(flashed(DiagramColorTheme::currentTheme().background), RingWidth);
    _painter.strokePath(gaps, background);
    // The fill has covered the halo that drawOutline() laid underneath, so it is laid over the
    // gaps again.
    if (_link.selected)
        _painter.strokePath(gaps, roundPen(SelectionHaloColor, RingWidth));
}

/// Every row of one side meets every row of the other.
void JoinLinkPainter::drawCrossImage()
{
    constexpr double RowX = 10;
    constexpr double RowYs[] = {-3.5, 4.5};
    _painter.fillPath(bothCircles(), flashed(ImageColor));
    _painter.setPen(roundPen(flashed(ImageDetailColor), 1));
    for (const double from : RowYs) {
        for (const double to : RowYs)
            _painter.drawLine(QLineF(-RowX, from, RowX, to));
    }
}

/// A pencil on the circles, and the operator as it is written below them.
void JoinLinkPainter::drawCustomImage()
{
    constexpr double QuarterTurn = 90;
    constexpr double PencilTilt = 45;
    constexpr double PencilOutlineWidth = 1.5;
    static const QPolygonF pencil({{-3, -12.5}, {3, -12.5}, {3, 7.5}, {0, 12.5}, {-3, 7.5}});
    static const QList<QLineF> pencilBands{{-3, 6.5, 3, 6.5}, {-3, -8.5, 3, -8.5}};

    // The picture is the same on both sides, so it can be turned round where the text would stand on its head.
    if (std::abs(_link.geometry.angle()) > QuarterTurn)
        _painter.rotate(2 * QuarterTurn);
    _painter.fillPath(bothCircles(), flashed(ImageColor));

    // The text is drawn before the pencil's tilt, which would turn it as well.
    _painter.setFont(diagramFont());
    _painter.setPen(flashed(Callback::isDarkTheme() ? GXColor(Qt::white) : ImageDetailColor));
    _painter.drawText(customTextRect(_link.joinTypeText), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                      _link.joinTypeText);

    _painter.rotate(PencilTilt);
    _painter.setPen(roundPen(flashed(ImageDetailColor), PencilOutlineWidth));
    _painter.setBrush(flashed(Qt::white));
    _painter.drawPolygon(pencil);
    _painter.drawLines(pencilBands);
}

} // namespace QB::DiagramGX
