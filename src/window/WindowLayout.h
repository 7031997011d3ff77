// The geometry of the window as a host keeps it between runs.

#pragma once

#include <QRect>
#include <QVariantMap>

namespace QB {

struct WindowLayout {
    /// A pane beside the diagram. It keeps its width while it is hidden.
    struct SidePane {
        bool isVisible = true;
        int width = 0;
    };

    bool isMaximized = false;
    QRect frame; ///< placed as the window manager's frame, sized as the window within it, and as when not maximised
    int diagramHeight = 0;
    SidePane tree;
    SidePane preview;

    /// What a window starts with on a screen with that much room.
    static WindowLayout standard(const QRect& screenArea);

    /// Takes the values that the dictionary has. Those that are missing or make no sense stay as they are.
    void read(const QVariantMap& dictionary);
    QVariantMap toDictionary() const;

    /// Moves the frame into the screen that has most of it, or else into the first one, and answers the area of that
    /// screen. A frame that is as large as the screen, or larger, is shrunk to it, and the window maximised.
    QRect keepOnScreen(const QList<QRect>& screenAreas);
};

} // namespace QB
