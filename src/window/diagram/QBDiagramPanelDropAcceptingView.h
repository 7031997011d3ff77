// The ground under the diagram: it says how to begin while the diagram is empty, and takes the object tree's drags.

#pragma once

#include <QPointer>
#include <QWidget>

namespace QB {

class QBDiagramObjectTreePanelViewController;
struct QBIdentifierCandidate;

class QBDiagramPanelDropAcceptingView : public QWidget {
    Q_OBJECT

public:
    /// Takes over `diagramView`, which covers all of it and starts hidden.
    explicit QBDiagramPanelDropAcceptingView(QWidget* diagramView, QWidget* parent = nullptr);

    void setShowsHint(bool showsHint);

    /// The only tree whose tables and views are accepted.
    void setPartnerObjectTree(QBDiagramObjectTreePanelViewController* tree);

signals:
    void tableDropped(QB::QBIdentifierCandidate* candidate, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// Accepts the event and answers its table, or refuses it and answers null.
    QBIdentifierCandidate* acceptTable(QDropEvent& event) const;

    QWidget* _diagramView;
    QPointer<QBDiagramObjectTreePanelViewController> _partnerObjectTree;
};

} // namespace QB
