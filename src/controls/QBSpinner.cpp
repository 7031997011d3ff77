/*
 * Draws an arc that turns while the widget is visible. Showing starts a timer and hiding stops it,
 * so a hidden spinner costs no ticks; each tick advances the angle and asks for a repaint.
 */
#include "controls/QBSpinner.h"

#include "controls/Conversions.h"
#include "controls/Theme.h"

#include <QPainter>

namespace QB {

namespace {

constexpr int Diameter = 16;
constexpr int LineWidth = 2;
constexpr int FrameMilliseconds = 33;
constexpr int DegreesPerFrame = 12;
constexpr int ArcDegrees = 270;
constexpr int FullTurn = 360;
constexpr int ArcUnitsPerDegree = 16;

} // namespace

QBSpinner::QBSpinner(QWidget* parent) : QWidget(parent)
{
    setFixedSize(Diameter, Diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(localizedText("Loading"));
    hide();
}

void QBSpinner::showEvent(QShowEvent*)
{
    _timer.start(FrameMilliseconds, this);
}

void QBSpinner::hideEvent(QHideEvent*)
{
    _timer.stop();
}

void QBSpinner::timerEvent(QTimerEvent*)
{
    // The angle runs from 0 to 348 and wraps: 30 frames of 33 ms make a turn in about a second.
    _degrees = (_degrees + DegreesPerFrame) % FullTurn;
    update();
}

void QBSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::placeholderColor(), LineWidth, Qt::SolidLine, Qt::RoundCap));
    // `drawArc` counts in sixteenths of a degree, counter-clockwise, so the minus sign makes it
    // turn clockwise. The inset keeps the thick, antialiased line inside the widget.
    painter.drawArc(rect().adjusted(LineWidth, LineWidth, -LineWidth, -LineWidth), -_degrees * ArcUnitsPerDegree,
                    ArcDegrees * ArcUnitsPerDegree);
}

} // namespace QB
