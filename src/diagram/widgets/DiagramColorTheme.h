// The diagram's look: the colours that follow the light or dark appearance, and the font and colours that do not.
#pragma once

#include "platform/gx/GXValues.h"

#include <QFont>

namespace QB::DiagramGX {

struct DiagramColorTheme {
    GXColor background;
    GXColor text;
    GXColor itemContent;
    GXColor tick;
    GXColor joinLine;

    /// Asks the host, so it is to be called anew at every paint.
    static const DiagramColorTheme& currentTheme();
};

const QFont& diagramFont();

inline const GXColor SelectionColor(61, 174, 233);
inline const GXColor SelectionHaloColor = gxWithAlpha(SelectionColor, 0.4);
inline const GXColor SelectionTintColor = gxWithAlpha(SelectionColor, 0.05);
inline const GXColor PressedControlColor = gxWithAlpha(GXColor(136, 136, 136), 0.3);

} // namespace QB::DiagramGX
