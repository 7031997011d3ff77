// The searchable tree of the server's schemas and tables, from which tables are brought onto the diagram.

#pragma once

#include "controls/QBBasePanelViewController.h"

class QLineEdit;
class QMenu;
class QMimeData;
class QTimer;

namespace QB {

class QBItemBasedOutlineView;
class QBItemBasedOutlineViewItem;
class QBSpinner;
struct QBIdentifierCandidate;

/// Mirrors the engine's identifier candidates, without the fields, and asks for a schema's objects when it is opened.
class QBDiagramObjectTreePanelViewController : public QBBasePanelViewController {
    Q_OBJECT

public:
    explicit QBDiagramObjectTreePanelViewController(QWidget* parent = nullptr);

    QBItemBasedOutlineView* outlineView() const { return _outlineView; }

    /// What the last drag marked `QBDiagramObjectTreePasteBoardType` carries, which may be a schema too.
    /// Null before the first drag.
    QBIdentifierCandidate* draggedCandidate() const { return _draggedCandidate; }

    /// Whether a drag is the last one of this tree, and not one of another window's.
    bool isSourceOf(const QMimeData& drag) const;

signals:
    /// A table or view was double-clicked, or chosen with Return.
    void tableActivated(QB::QBIdentifierCandidate* candidate);

protected:
    void engineDidSet() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpOutlineView();
    /// Down and Return in the search lead into the tree.
    void enterTreeFromSearch();
    void fillContextMenu(QMenu& menu);
    QBIdentifierCandidate* selectedCandidate() const;
    void load(const QBIdentifierCandidate* candidate, bool force);

    /// A null candidate stands for the root.
    void updateDidBegin(const QBIdentifierCandidate* candidate);
    void updateDidEnd(const QBIdentifierCandidate* candidate);
    QBItemBasedOutlineViewItem* itemOf(const QBIdentifierCandidate& candidate) const;
    void expandCurrentSchemaOutlineItem();
    /// While the whole tree loads it cannot be used. While one of its nodes loads only the spinner shows it, so that
    /// the tree keeps the focus of a user who is going through it.
    void switchToLoadingMode(bool isLoading, bool isWholeTree = true);

    QLineEdit* _searchField;
    QBItemBasedOutlineView* _outlineView;
    QBSpinner* _loadingIndicator;
    QTimer* _loadingWatch;
    QBIdentifierCandidate* _draggedCandidate = nullptr;
};

} // namespace QB
