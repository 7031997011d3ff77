/*
 * Paints a hint in place of the diagram whenever that is hidden, so the diagram's own hidden state
 * is the one flag that setShowsHint sets and paintEvent goes by. A drag is judged by acceptTable
 * when it enters and again when it is dropped. A table-like candidate from the partner tree then
 * leaves as the tableDropped signal, with its position in this widget's coordinates.
 */
#include "window/diagram/QBDiagramPanelDropAcceptingView.h"

#include "controls/Conversions.h"
#include "controls/Theme.h"
#include "core/engine/QBIdentifierCandidate.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "window/QBDiagramObjectTreePanelViewController.h"

#include <QDropEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace QB {

namespace {

constexpr int HintMargin = 20;

} // namespace

QBDiagramPanelDropAcceptingView::QBDiagramPanelDropAcceptingView(QWidget* diagramView, QWidget* parent)
    : QWidget(parent), _diagramView(diagramView)
{
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(diagramView);
    setShowsHint(true);
}

void QBDiagramPanelDropAcceptingView::setShowsHint(bool showsHint)
{
    // The diagram keeps the focus while it is empty, if only for a moment as a layer opens: hiding the focused view
    // would hand it to the object tree.
    if (showsHint && _diagramView->hasFocus())
        setFocus(Qt::OtherFocusReason);
    _diagramView->setHidden(showsHint);
    // Focus that was parked here while the hint showed returns to the diagram. If it has moved to
    // another widget meanwhile, it stays there.
    if (!showsHint && hasFocus())
        _diagramView->setFocus(Qt::OtherFocusReason);
}

void QBDiagramPanelDropAcceptingView::setPartnerObjectTree(QBDiagramObjectTreePanelViewController* tree)
{
    _partnerObjectTree = tree;
}

void QBDiagramPanelDropAcceptingView::paintEvent(QPaintEvent*)
{
    if (!_diagramView->isHidden())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), DiagramGX::DiagramColorTheme::currentTheme().background);
    painter.setPen(Theme::placeholderColor());
    // The margin is taken off all four sides, so a view 300 wide leaves 260 for the text.
    painter.drawText(rect() - (QMargins() + HintMargin), Qt::AlignCenter | Qt::TextWordWrap,
                     localizedText("Drag a table here, or double-click it in the object tree"));
}

void QBDiagramPanelDropAcceptingView::dragEnterEvent(QDragEnterEvent* event)
{
    acceptTable(*event);
}

void QBDiagramPanelDropAcceptingView::dropEvent(QDropEvent* event)
{
    if (QBIdentifierCandidate* table = acceptTable(*event))
        emit tableDropped(table, event->position().toPoint());
}

QBIdentifierCandidate* QBDiagramPanelDropAcceptingView::acceptTable(QDropEvent& event) const
{
    // The mime data only tells where the drag began; the table itself is asked of the tree. Once
    // the tree is deleted the QPointer is null and each drag is refused.
    const bool isFromPartner = _partnerObjectTree && _partnerObjectTree->isSourceOf(*event.mimeData());
    QBIdentifierCandidate* candidate = isFromPartner ? _partnerObjectTree->draggedCandidate() : nullptr;
    if (!candidate || !isTableLike(candidate->type)) {
        event.ignore();
        return nullptr;
    }
    // accept() keeps the copy action set here, where acceptProposedAction() would put back the one
    // the drag proposed.
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return candidate;
}

} // namespace QB
