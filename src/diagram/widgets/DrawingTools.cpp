/*
 * Works out hover colours, builds pens and centres or shifts rectangles, all without keeping any
 * state.
 */
#include "diagram/widgets/DrawingTools.h"

#include <algorithm>

namespace QB::DiagramGX::Tools {

GXColor Color::calculateHoverColor(const GXColor& color)
{
    constexpr float GreyishSaturation = 0.1F;
    const float saturation = color.hsvSaturationF();
    const float value = color.valueF();
    // A near grey has hardly any hue to strengthen, so it moves halfway to white: a value of 0.4
    // becomes 0.7.
    if (saturation <= GreyishSaturation)
        return GXColor::fromHsvF(color.hsvHueF(), saturation / 2, (value + 1) / 2, color.alphaF()).toRgb();
    // The value is raised to 1 in any case, so a colour that is already bright changes by turning
    // paler: value 1 and saturation 0.6 give 0.36. A dark one turns stronger: value 0.5 and
    // saturation 0.8 give 1.04, clamped to 1.
    const float factor = 1 - value + std::max(saturation, 0.5F);
    return GXColor::fromHsvF(color.hsvHueF(), std::clamp(factor * saturation, 0.0F, 1.0F), 1, color.alphaF()).toRgb();
}

QPen Painter::thinPen(const GXColor& color, const QList<qreal>& dash)
{
    QPen pen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!dash.isEmpty())
        pen.setDashPattern(dash);
    return pen;
}

QPen Painter::roundPen(const GXColor& color, double width)
{
    return {color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

GXPoint Geometry::obtainRectCenterPoint(const GXRect& rect)
{
    return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
}

GXRect Geometry::movedInto(const GXRect& rect, const GXRect& bounds)
{
    // The outer max decides last. In bounds from 0 to 100, a width of 30 at 90 moves to 70, while
    // a width of 120 would go to -20 and is held at 0.
    return {GXPoint(std::max(bounds.x(), std::min(rect.x(), gxMaxX(bounds) - rect.width())),
                    std::max(bounds.y(), std::min(rect.y(), gxMaxY(bounds) - rect.height()))),
            rect.size()};
}

} // namespace QB::DiagramGX::Tools
