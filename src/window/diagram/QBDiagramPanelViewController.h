// The window's diagram of the FROM clause. It owns the drawer, keeps it in step with the current layer, and takes in
// the tables that come from the object tree.

#pragma once

#include "controls/QBBasePanelViewController.h"

#include <QPointer>

namespace QB {

class QBDiagramObjectTreePanelViewController;
struct QBIdentifierCandidate;

class QBDiagramPanelViewController : public QBBasePanelViewController {
public:
    explicit QBDiagramPanelViewController(QWidget* parent = nullptr);
    ~QBDiagramPanelViewController() override;

    /// Takes the view over and shows it in the line above the diagram, to the left of the relation mode's buttons.
    void setHeaderView(QWidget* view);

    /// The tree whose drags are accepted. It is asked for its `itemsToDrag`.
    void setPartnerObjectTree(QBDiagramObjectTreePanelViewController* tree);
    QBDiagramObjectTreePanelViewController* partnerObjectTree() const;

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
};

} // namespace QB
