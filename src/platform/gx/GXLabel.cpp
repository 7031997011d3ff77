/*
 * Shapes a label's text at the first paint and keeps the result in _shaped. setText(), setBold()
 * and a change of width drop it, and the next paint() shapes it anew.
 */
#include "platform/gx/GXLabel.h"

#include "platform/gx/GXPaintConfig.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace QB {

void GXLabel::setText(const QString& text)
{
    if (text == _text)
        return;
    _text = text;
    _shaped.reset();
    invalidate();
}

void GXLabel::setBold(bool bold)
{
    if (bold == _font.bold())
        return;
    _font.setBold(bold);
    _shaped.reset();
    invalidate();
}

void GXLabel::setRect(const GXRect& rect)
{
    // Compared before the base call, while getRect() still holds the old width. Height plays no
    // part in shaping.
    if (rect.width() != getRect().width())
        _shaped.reset();
    GXObject::setRect(rect);
}

int GXLabel::heightForWidth(int width) const
{
    // Wrapping is measured by shaping the text without touching _shaped; an elided label is one
    // line high at any width.
    return qCeil(_layoutMode == LayoutMode::Wrap ? shape(width).size().height() : QFontMetricsF(_font).height());
}

QStaticText GXLabel::shape(int width) const
{
    QStaticText shaped;
    shaped.setTextFormat(Qt::PlainText);
    if (_layoutMode == LayoutMode::Wrap) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        shaped.setTextOption(option);
        // At least 1, since Qt takes a negative text width as unbounded and would not wrap.
        shaped.setTextWidth(std::max(width, 1));
        shaped.setText(_text);
    } else {
        shaped.setText(QFontMetricsF(_font).elidedText(_text, Qt::ElideRight, width));
    }
    shaped.prepare({}, _font);
    return shaped;
}

void GXLabel::paint(GXPaintConfig& config)
{
    if (!_shaped)
        _shaped = shape(getRect().width());
    config.painter().setFont(_font);
    config.painter().setPen(_textColor);
    config.painter().drawStaticText(0, 0, *_shaped);
}

} // namespace QB
