/*
 * Supplies the diagram's colours for the light or the dark appearance and the one font for its
 * texts. Both themes and the font are built on first use and then kept, so the references handed
 * out stay valid until the program ends.
 */
#include "diagram/widgets/DiagramColorTheme.h"

#include "core/base/Callback.h"

namespace QB::DiagramGX {

const DiagramColorTheme& DiagramColorTheme::currentTheme()
{
    static const DiagramColorTheme light{.background = Qt::white,
                                         .text = Qt::black,
                                         .itemContent = Qt::white,
                                         .tick = Qt::black,
                                         .joinLine = {99, 99, 99}};
    static const DiagramColorTheme dark{.background = {29, 29, 29},
                                        .text = Qt::white,
                                        .itemContent = {48, 48, 48},
                                        .tick = Qt::white,
                                        .joinLine = {156, 156, 156}};
    // Both themes exist side by side, so a reference taken before a switch goes on giving the old
    // colours.
    return Callback::isDarkTheme() ? dark : light;
}

const QFont& diagramFont()
{
    static const QFont font = [] {
        constexpr int Size = 11;
        QFont sansSerif("Sans Serif");
        sansSerif.setStyleHint(QFont::SansSerif);
        // In pixels and not points, so that the text does not grow with the screen's resolution.
        sansSerif.setPixelSize(Size);
        // Letters fitted to the pixel grid sideways would change a text's width with the zoom.
        sansSerif.setHintingPreference(QFont::PreferVerticalHinting);
        return sansSerif;
    }();
    return font;
}

} // namespace QB::DiagramGX
