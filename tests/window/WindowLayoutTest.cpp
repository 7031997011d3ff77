/*
 * Checks that a window layout survives loading and saving, that unusable values are skipped and
 * that a saved frame ends up on a screen. The first two tests load a dictionary into a real
 * window, use it and compare what it gives back; the others call WindowLayout directly.
 */
#include "window/WindowLayout.h"

#include "controls/QBItemBasedOutlineView.h"
#include "support/ui/ShopWindow.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace QB;
using namespace QB::Testing;

namespace {

const QVariantMap Saved = {
    {"QB::WindowMaximized", false},   {"QB::WindowPositionX", 12.0},   {"QB::WindowPositionY", 40.0},
    {"QB::WindowSizeWidth", 780.0},   {"QB::WindowSizeHeight", 600.0}, {"QB::PanelDiagramHeight", 222.0},
    {"QB::PanelTreeVisible", false},  {"QB::PanelTreeWidth", 177.0},   {"QB::PanelPreviewVisible", true},
    {"QB::PanelPreviewWidth", 199.0},
};

std::string printed(const QVariantMap& dictionary)
{
    // Comparing JSON text makes 12 and 12.0 equal, and the map sorts its keys, so the order of
    // insertion doesn't matter.
    return QJsonDocument::fromVariant(dictionary).toJson().toStdString();
}

TEST(WindowLayout, ComesBackAsItWasSavedAndAHiddenPaneKeepsItsWidth)
{
    Hooks hooks;
    ShopWindow shop(hooks);
    shop.window.loadWindowLayoutDictionary(Saved);
    shop.window.setEngine(&shop.engine);
    showWindow(shop.window);
    EXPECT_FALSE(shop.objectTree()->isVisible());
    EXPECT_EQ(printed(shop.window.windowLayoutDictionary()), printed(Saved));

    click(findText(&shop.window, "Show or hide the SQL preview"));
    click(findText(&shop.window, "Show or hide the object tree"));
    // The tree was hidden from the start, so its width of 177 can come only from the loaded
    // dictionary.
    EXPECT_EQ(shop.objectTree()->width(), 177);
    click(findText(&shop.window, "Cancel"));

    QVariantMap toggled = Saved;
    toggled["QB::PanelTreeVisible"] = true;
    toggled["QB::PanelPreviewVisible"] = false;
    EXPECT_EQ(printed(shop.window.windowLayoutDictionary()), printed(toggled));
}

TEST(WindowLayout, AMaximisedWindowRemembersItsNormalSize)
{
    Hooks hooks;
    ShopWindow shop(hooks);
    QVariantMap maximized = Saved;
    maximized["QB::WindowMaximized"] = true;
    shop.window.loadWindowLayoutDictionary(maximized);
    shop.window.setEngine(&shop.engine);
    showWindow(shop.window);
    click(findText(&shop.window, "Cancel"));
    EXPECT_EQ(printed(shop.window.windowLayoutDictionary()), printed(maximized));
}

TEST(WindowLayout, SkipsWhatIsMissingOrSenseless)
{
    WindowLayout layout = WindowLayout::standard({0, 0, 1920, 1080});
    QVariantMap expected = layout.toDictionary();
    expected["QB::PanelTreeWidth"] = 300.0;

    // Only the tree width is taken, as the text "300" reads as a number. Zero, NaN, 1e30 and
    // "wide" leave the standard values in place.
    layout.read({{"QB::PanelTreeWidth", "300"},
                 {"QB::WindowSizeWidth", 0},
                 {"QB::WindowPositionX", qQNaN()},
                 {"QB::WindowSizeHeight", 1e30},
                 {"QB::PanelPreviewWidth", "wide"}});
    EXPECT_EQ(printed(layout.toDictionary()), printed(expected));
}

TEST(WindowLayout, KeepsTheWindowOnAScreen)
{
    const QRect large(0, 0, 1920, 1080);
    const QRect small(-1024, 0, 1024, 768);
    // Each case holds the saved frame, the frame shown, the screen chosen and the maximised state.
    // A frame at 5000, 5000 moves to the nearest corner that holds it: 1920 - 800 = 1120 and 1080
    // - 600 = 480. The third is larger than the small screen, so it shrinks to fill it and counts
    // as maximised. The fourth keeps its frame but spans the full width, and counts as maximised
    // too.
    const std::tuple<QRect, QRect, QRect, bool> cases[] = {
        {{-900, 100, 800, 600}, {-900, 100, 800, 600}, small, false},
        {{5000, 5000, 800, 600}, {1120, 480, 800, 600}, large, false},
        {{-1000, 0, 1200, 900}, {-1024, 0, 1024, 768}, small, true},
        {{0, 100, 1920, 900}, {0, 100, 1920, 900}, large, true},
    };
    for (const auto& [saved, shown, screen, isMaximized] : cases) {
        WindowLayout layout{.frame = saved};
        EXPECT_EQ(layout.keepOnScreen({large, small}), screen);
        EXPECT_EQ(layout.frame, shown);
        EXPECT_EQ(layout.isMaximized, isMaximized);
    }
}

} // namespace
