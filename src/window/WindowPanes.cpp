/*
 * Nests two splitters, with the diagram above the clauses in the centre column and a side pane to
 * its left and right. Each side pane has a toggle that hides it and remembers its width. A layout
 * comes in through apply, before the window is shown, and goes out through store. Widths are set
 * at once, but the diagram's height waits in _wantedDiagramHeight until the window has its real
 * height.
 */
#include "window/WindowPanes.h"

#include "controls/Conversions.h"
#include "controls/QBButton.h"
#include "controls/QBResources.h"
#include "controls/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>

namespace QB {

namespace {

constexpr int MinimumSideWidth = 130;

/// Wide enough for all seven tabs.
constexpr QSize MinimumCentreSize(496, 140);

/// Draws its dividers as hairlines. Qt lets such a handle be grabbed a little to either side.
class HairlineSplitter : public QSplitter {
public:
    explicit HairlineSplitter(Qt::Orientation orientation) : QSplitter(orientation)
    {
        setHandleWidth(1);
        setChildrenCollapsible(false);
    }

private:
    struct Handle : QSplitterHandle {
        using QSplitterHandle::QSplitterHandle;

        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(contentsRect(), Theme::borderColor()); }
    };

    QSplitterHandle* createHandle() override { return new Handle(orientation(), this); }
};

} // namespace

WindowLayout::SidePane WindowPanes::Side::state() const
{
    // Asks isHidden, not isVisible, because a pane is also not visible while its window is yet to
    // be shown. That must not count as hidden by the user.
    return {!pane->isHidden(), pane->isHidden() ? hiddenWidth : pane->width()};
}

WindowPanes::WindowPanes(QWidget* tree, QWidget* diagram, QWidget* clauses, QWidget* preview)
    : _columns(new HairlineSplitter(Qt::Horizontal)),
      _rows(new HairlineSplitter(Qt::Vertical)), _tree{tree}, _preview{preview}
{
    for (QWidget* pane : {diagram, clauses}) {
        pane->setMinimumSize(MinimumCentreSize);
        _rows->addWidget(pane);
        _rows->setStretchFactor(_rows->indexOf(pane), 1);
    }
    // Once the user drags the divider, a height still waiting is dropped, or the next resize would
    // undo the drag.
    connect(_rows, &QSplitter::splitterMoved, this, [this] { _wantedDiagramHeight.reset(); });

    tree->setMinimumWidth(MinimumSideWidth);
    preview->setMinimumWidth(MinimumSideWidth);
    _columns->addWidget(tree);
    _columns->addWidget(_rows);
    _columns->addWidget(preview);
    _columns->setStretchFactor(_columns->indexOf(_rows), 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(_columns);

    setUpToggle(_tree, "Show or hide the object tree", QB16x16IconTypeExpandLeft, QB16x16IconTypeExpandLeftSelected);
    setUpToggle(_preview, "Show or hide the SQL preview", QB16x16IconTypeExpandRight,
                QB16x16IconTypeExpandRightSelected);
}

void WindowPanes::apply(const WindowLayout& layout)
{
    for (const auto& [side, state] : {std::pair(&_tree, layout.tree), std::pair(&_preview, layout.preview)}) {
        side->toggle->setChecked(state.isVisible);
        // Set after the toggle, whose handler stores the pane's present width here and would
        // overwrite the saved one.
        side->hiddenWidth = state.width;
    }
    // Also after both toggles, since their handlers set the widths to what the panes had before.
    setWidths(layout.tree.width, layout.preview.width);
    _wantedDiagramHeight = layout.diagramHeight;
}

void WindowPanes::store(WindowLayout& layout) const
{
    // The diagram was added to the rows first, so it is widget 0.
    layout.diagramHeight = _rows->widget(0)->height();
    layout.tree = _tree.state();
    layout.preview = _preview.state();
}

void WindowPanes::showEvent(QShowEvent*)
{
    applyDiagramHeight();
}

void WindowPanes::resizeEvent(QResizeEvent*)
{
    // Sizes that arrive before the window is shown are not final, and would use up the waiting
    // height too early.
    if (isVisible())
        applyDiagramHeight();
}

void WindowPanes::applyDiagramHeight()
{
    if (!_wantedDiagramHeight)
        return;
    // At a height of 780 with a wanted 437, the clauses get 780 - 1 - 437 = 342. If the wanted
    // height exceeds the room, the rest would be negative, so at least 1 is passed.
    const int rest = height() - _rows->handleWidth() - *_wantedDiagramHeight;
    _rows->setSizes({*_wantedDiagramHeight, std::max(rest, 1)});

    // A maximised window is given its size by the window manager, some time after it is shown.
    if (!window()->isMaximized())
        _wantedDiagramHeight.reset();
}

void WindowPanes::setUpToggle(Side& side, const char* name, int hiddenImage, int shownImage)
{
    side.toggle = makeIconButton(QBResources::qb16x16IconWithType(shownImage), localizedText(name), this);
    side.toggle->setCheckable(true);
    side.toggle->setChecked(true);
    connect(side.toggle, &QAbstractButton::toggled, this, [this, &side, hiddenImage, shownImage](bool isShown) {
        // Both widths are read before the pane is shown or hidden, because the splitter then
        // shares out the room anew. With 200 and 280, hiding the tree stores 200 and sets 280
        // again for the preview, so the centre gains the room.
        const int treeWidth = _tree.state().width;
        const int previewWidth = _preview.state().width;
        // For a pane that is hidden at this point, this keeps the remembered width.
        side.hiddenWidth = side.state().width;
        side.pane->setVisible(isShown);
        side.toggle->setIcon(QBResources::qb16x16IconWithType(isShown ? shownImage : hiddenImage));
        setWidths(treeWidth, previewWidth);
    });
}

void WindowPanes::setWidths(int tree, int preview)
{
    // The centre alone stretches, so it gets whatever the side panes leave.
    _columns->setSizes({tree, MinimumCentreSize.width(), preview});
}

} // namespace QB
