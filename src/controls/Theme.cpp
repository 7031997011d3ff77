/*
 * Picks each colour from a light and dark pair at the moment it is asked for, so a change of theme
 * shows in the next call and nothing is cached here. `palette` prefers the application's own
 * palette and falls back to one built from these pairs.
 */
#include "controls/Theme.h"

#include "controls/Conversions.h"
#include "core/base/Callback.h"
#include "core/base/Color.h"

#include <QGuiApplication>
#include <QWidget>

namespace QB::Theme {

namespace {

// `QColor` ignores the alpha byte when made from a `QRgb`, so these six-digit values are opaque.
constexpr QRgb Accent = 0x1d7afa;

struct LightAndDark {
    QRgb light;
    QRgb dark;

    QColor current() const { return isDark() ? dark : light; }
};

constexpr LightAndDark Window = {0xefefef, 0x343539};
constexpr LightAndDark Base = {0xffffff, 0x1f2022};
constexpr LightAndDark Button = {0xefefef, 0x44464b};
constexpr LightAndDark Text = {0x000000, 0xe6e6e6};
constexpr LightAndDark Placeholder = {0x808389, 0x8b8f96};
constexpr LightAndDark Selection = {0xd6e7fe, 0x22395a};
constexpr LightAndDark Border = {0xd0d2d6, 0x4c4f55};

/// Styles draw the frame of a field in a darker shade of its window colour.
constexpr QRgb DarkFieldFrame = 0x80848c;

QPalette ownPalette()
{
    // This constructor derives the remaining roles, such as the shades for edges, from the two
    // colours; the lines below replace those that matter here.
    QPalette palette(Button.current(), Window.current());
    palette.setColor(QPalette::Base, Base.current());
    palette.setColor(QPalette::AlternateBase, Window.current());
    palette.setColor(QPalette::ToolTipBase, Base.current());
    palette.setColor(QPalette::Highlight, Accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, Placeholder.current());
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, Text.current());
        // This has to follow the line above, which sets the role for all groups, the disabled one
        // included.
        palette.setColor(QPalette::Disabled, role, Placeholder.current());
    }
    return palette;
}

} // namespace

bool isDark()
{
    return Callback::isDarkTheme();
}

QPalette palette()
{
    const QPalette own = QGuiApplication::palette();
    // A palette counts as dark when its window is darker than its text: 0xefefef under black text
    // is light.
    const bool ownIsDark = own.color(QPalette::Window).lightness() < own.color(QPalette::WindowText).lightness();
    return ownIsDark == isDark() ? own : ownPalette();
}

QColor accentColor()
{
    return Accent;
}

QColor selectionColor()
{
    return Selection.current();
}

QColor borderColor()
{
    return Border.current();
}

QColor placeholderColor()
{
    return Placeholder.current();
}

QColor valueColor()
{
    return toQColor(isDark() ? Color::PanelValueDarkColor : Color::PanelValueColor);
}

void outlineField(QWidget& field)
{
    QPalette frame;
    // Only this role is set, so the field goes on inheriting all its other colours.
    frame.setColor(QPalette::Window, DarkFieldFrame);
    if (isDark())
        field.setPalette(frame);
}

} // namespace QB::Theme
