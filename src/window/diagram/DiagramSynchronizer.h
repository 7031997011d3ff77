// Brings a drawer into step with the engine: the items and links of the current layer, their fields and ticks, and
// each layer's arrangement. It only reads the model, and needs its owner to say when.

#pragma once

#include "core/base/WeakRef.h"
#include "core/model/AbstractTopLevelQueryComponent.h"

#include <QRect>

#include <map>
#include <optional>

namespace QB {

class QBEngine;
class QBGXDiagramDrawer;
struct QBIdentifierCandidate;

/// Notices may come late, so no operation takes for granted that the diagram shows the current layer.
class DiagramSynchronizer : public Instance {
public:
    /// Not to be used once either is gone.
    DiagramSynchronizer(QBEngine& engine, QBGXDiagramDrawer& drawer) : _engine(engine), _drawer(drawer) {}

    /// Shows the FROM clause of the current layer and its ticks.
    void updateAllSourceComponentInDiagram();
    void updateFieldSelectionOfAllComponents();

    /// The first item that `edit` brings about is centred on `point` of the document view.
    void placeNewItemAt(QPoint point, const std::function<void()>& edit);

    void updateAllComponentsUsingIdentifier(const QBIdentifierCandidate* candidate);

    /// Gives the item of a table what is known of that table. Ignores null and other sources.
    void updateIdentifierOfComponent(SQLAbstractSourceComponent* source);

    /// Looks up again the tables that name no schema, and so belong to the current one.
    void updateTablesOfCurrentSchema();

    /// Asks for the fields of the sources anew.
    void refreshItemComponents(const std::vector<SQLAbstractSourceComponent*>& sources);

    std::string layoutJSONString();
    void setLayoutJSONString(const std::string& text);

    /// Applies a layout that has been waiting for a parse, if that is over.
    void applyWaitingLayout();

private:
    void leaveShownLayer();
    void restoreLayout();
    void updateItemsAndLinks();
    void fetchForgottenFields(const QBIdentifierCandidate& relisted);
    void showFieldsOfSubqueries();
    void showSubqueryFields(const SQLSubquerySourceComponent* subquery, const std::vector<std::string>& names);

    QBEngine& _engine;
    QBGXDiagramDrawer& _drawer;
    WeakRef<AbstractTopLevelQueryComponent> _shownLayer;
    std::optional<QPoint> _dropPoint;
    std::optional<std::string> _waitingLayout;

    /// By source. A layout knows subqueries and expressions by their alias alone, so it cannot place these.
    std::map<QBInstanceIdPool::Id, QRect> _rectsOfUnnamedItems;
};

} // namespace QB
