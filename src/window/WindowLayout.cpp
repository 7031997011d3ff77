/*
 * Works out a window's starting geometry, merges saved values into it, fits the result to a screen
 * and turns it back into a dictionary. A value that is absent or unusable leaves the member as it
 * was, so the object should hold its defaults before read is called. keepOnScreen judges the frame
 * as it stands, so it belongs after read. Both directions use the same keys, so renaming one loses
 * the value that was saved under the old name.
 */
#include "window/WindowLayout.h"

#include "controls/Widgets.h"

#include <algorithm>

namespace QB {

namespace {

constexpr char MaximizedKey[] = "QB::WindowMaximized";
constexpr char PositionXKey[] = "QB::WindowPositionX";
constexpr char PositionYKey[] = "QB::WindowPositionY";
constexpr char WidthKey[] = "QB::WindowSizeWidth";
constexpr char HeightKey[] = "QB::WindowSizeHeight";
constexpr char DiagramHeightKey[] = "QB::PanelDiagramHeight";
constexpr char TreeVisibleKey[] = "QB::PanelTreeVisible";
constexpr char TreeWidthKey[] = "QB::PanelTreeWidth";
constexpr char PreviewVisibleKey[] = "QB::PanelPreviewVisible";
constexpr char PreviewWidthKey[] = "QB::PanelPreviewWidth";

constexpr QSize StandardSize(1240, 780);
constexpr double StandardShareOfScreen = 0.9;
constexpr double StandardDiagramShare = 0.56;
constexpr int StandardTreeWidth = 200;
constexpr int StandardPreviewWidth = 280;

/// Beyond any desktop, and far from overflowing an int.
constexpr int LargestCoordinate = 1'000'000;

} // namespace

WindowLayout WindowLayout::standard(const QRect& screenArea)
{
    WindowLayout layout;
    // Each dimension is limited on its own. A 1920 by 1080 area allows 1728 by 972, so the
    // standard 1240 by 780 stands. A 1280 by 800 area allows 1152 by 720, which replaces both, and
    // the diagram then gets 403 of the 720.
    layout.frame.setSize(StandardSize.boundedTo(screenArea.size() * StandardShareOfScreen));
    layout.frame.moveCenter(screenArea.center());
    layout.diagramHeight = qRound(layout.frame.height() * StandardDiagramShare);
    layout.tree.width = StandardTreeWidth;
    layout.preview.width = StandardPreviewWidth;
    return layout;
}

void WindowLayout::read(const QVariantMap& dictionary)
{
    const auto number = [&](const char* key, int otherwise, int smallest = 1) {
        bool isNumber = false;
        const double value = dictionary.value(key).toDouble(&isNumber);
        // The range is checked on the double, before qRound, because a huge value would not fit an
        // int. NaN fails the comparisons and so falls back as well.
        return isNumber && value >= smallest && value <= LargestCoordinate ? qRound(value) : otherwise;
    };
    const auto flag = [&](const char* key, bool otherwise) { return dictionary.value(key, otherwise).toBool(); };

    isMaximized = flag(MaximizedKey, isMaximized);
    // Positions may be negative, since a screen can lie left of or above the primary one. Sizes
    // start at 1.
    frame = {number(PositionXKey, frame.x(), -LargestCoordinate), number(PositionYKey, frame.y(), -LargestCoordinate),
             number(WidthKey, frame.width()), number(HeightKey, frame.height())};
    diagramHeight = number(DiagramHeightKey, diagramHeight);
    tree = {flag(TreeVisibleKey, tree.isVisible), number(TreeWidthKey, tree.width)};
    preview = {flag(PreviewVisibleKey, preview.isVisible), number(PreviewWidthKey, preview.width)};
}

QVariantMap WindowLayout::toDictionary() const
{
    // Doubles, which every kind of settings file stores as a plain number.
    return {
        {MaximizedKey, isMaximized},
        {PositionXKey, double(frame.x())},
        {PositionYKey, double(frame.y())},
        {WidthKey, double(frame.width())},
        {HeightKey, double(frame.height())},
        {DiagramHeightKey, double(diagramHeight)},
        {TreeVisibleKey, tree.isVisible},
        {TreeWidthKey, double(tree.width)},
        {PreviewVisibleKey, preview.isVisible},
        {PreviewWidthKey, double(preview.width)},
    };
}

QRect WindowLayout::keepOnScreen(const QList<QRect>& screenAreas)
{
    // Screens that the frame does not touch count as 0, and the first of equals wins. A frame with
    // 300 columns on one screen and 700 on the next, at equal height, goes to the second.
    const auto screen = std::ranges::max_element(screenAreas, {}, [this](const QRect& area) {
        const QRect shared = area & frame;
        return shared.width() * shared.height();
    });
    // With no screens to choose from, the frame is answered unchanged.
    if (screen == screenAreas.end())
        return frame;
    // As large as the screen, the window leaves no room for the window manager's frame, unless it is maximised.
    if (frame.width() >= screen->width() || frame.height() >= screen->height())
        isMaximized = true;
    // The size is cut before the move, so that the frame can fit. A frame of 2000 by 900 on a 1920
    // by 1080 screen becomes 1920 by 900, and is marked maximised above.
    frame = movedInto({frame.topLeft(), frame.size().boundedTo(screen->size())}, *screen);
    return *screen;
}

} // namespace QB
