// The window's diagram of the FROM clause. It owns the drawer, has it follow the engine's notices, and takes in the
// tables that come from the object tree.

#pragma once

#include "controls/QBBasePanelViewController.h"
#include "core/model/ComponentsFwd.h"

class QAbstractButton;

namespace QB {

class Bar;
class DiagramRequests;
class DiagramSynchronizer;
class QBDiagramObjectTreePanelViewController;
class QBDiagramPanelDropAcceptingView;
class QBGXDiagramDrawer;
class QBGXDiagramDrawer_MAC;
class QBGXUIView;
struct QBIdentifierCandidate;

class QBDiagramPanelViewController : public QBBasePanelViewController {
    Q_OBJECT

public:
    explicit QBDiagramPanelViewController(QWidget* parent = nullptr);
    ~QBDiagramPanelViewController() override;

    /// Takes the view over and shows it in the line above the diagram, to the left of the relation mode's buttons.
    void setHeaderView(QWidget* view);

    /// The tree whose dragged and double-clicked tables are added. Given once.
    void setPartnerObjectTree(QBDiagramObjectTreePanelViewController* tree);

    /// "Table" or "Field". Setting any other text changes nothing.
    QString relationMode() const;
    void setRelationMode(const QString& mode);

    /// The arrangement of every layer. Both need the engine; a text that is given while a query is being parsed waits
    /// for its items.
    QString layoutJSONString();
    void setLayoutJSONString(const QString& text);

    /// Appends a table or view to FROM and, once its fields are known, joins it along its foreign keys. Ignores null
    /// and any other kind of object.
    void dropIdentifierToDiagram(QBIdentifierCandidate* candidate);

    const QBGXDiagramDrawer& drawer() const;

protected:
    void engineDidSet() override;

private:
    struct DroppedTable {
        const QBIdentifierCandidate* candidate;
        WeakRef<SQLIdentifierSourceComponent> source;
    };

    void setUpRelationButtons();
    void setUpDrawer();

    void topLevelElementModified(const Notification& notification);
    void layerDidChange();
    void fetchDidEnd(const Notification& notification);
    void componentIdentifierDidUpdate(const Notification& notification);
    void flushFetchingDroppedIdentifiers(const QBIdentifierCandidate* candidate);

    Bar* _header;
    QAbstractButton* _tableRelationButton = nullptr;
    QAbstractButton* _fieldRelationButton = nullptr;
    QBGXUIView* _gxView;
    QBDiagramPanelDropAcceptingView* _dropView;

    std::unique_ptr<DiagramRequests> _requests;
    std::unique_ptr<QBGXDiagramDrawer_MAC> _drawer;
    std::unique_ptr<DiagramSynchronizer> _synchronizer; ///< null until there is an engine

    /// The tables whose foreign keys are followed when their fields arrive.
    std::vector<DroppedTable> _fetchingDroppedIdentifiers;
};

} // namespace QB
