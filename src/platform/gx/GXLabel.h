// GXLabel shows a plain text, on one elided line or wrapped. The text is shaped when it is first painted and not
// again until it changes.
#pragma once

#include "platform/gx/GXObject.h"

#include <QFont>
#include <QStaticText>

#include <optional>

namespace QB {

using GXFont = QFont;

class GXLabel : public GXObject {
public:
    enum class LayoutMode { Elide, Wrap };

    GXLabel(const GXFont& font, LayoutMode layoutMode) : _font(font), _layoutMode(layoutMode) {}

    const QString& text() const { return _text; }
    void setText(const QString& text);
    void setBold(bool bold);
    /// Takes effect at the next paint, and does not ask for one.
    void setTextColor(const GXColor& color) { _textColor = color; }
    int heightForWidth(int width) const;

    void setRect(const GXRect& rect) override;
    void paint(GXPaintConfig& config) override;

private:
    QStaticText shape(int width) const;

    QString _text;
    GXFont _font;
    LayoutMode _layoutMode;
    GXColor _textColor{Qt::black};
    std::optional<QStaticText> _shaped;
};

} // namespace QB
