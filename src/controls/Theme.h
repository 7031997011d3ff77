// The light and the dark look. The host's `Callback::isDarkTheme` alone decides which of them holds.

#pragma once

#include <QPalette>

class QWidget;

namespace QB::Theme {

bool isDark();

/// The application's palette if it suits the theme, else one of our own, so that texts are legible either way.
QPalette palette();

/// The blue of the selected tab.
QColor accentColor();

/// The ground of a selected row: pale enough for coloured texts and images to stay legible on it.
QColor selectionColor();

/// Hairlines between panes and around popovers.
QColor borderColor();

/// Hints and placeholders.
QColor placeholderColor();

/// Names, expressions and aliases in a row.
QColor valueColor();

/// Keeps the frame of a text field in sight in a dark popover, whose ground has the colour of the field itself.
void outlineField(QWidget& field);

} // namespace QB::Theme
