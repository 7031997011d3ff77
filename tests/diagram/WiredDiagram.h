// A diagram over an engine, with the least of a diagram panel: callbacks that call the tools, and observers that keep
// the drawer in step. The tests and the benchmarks share it.
#pragma once

#include "core/engine/QBEngine_MAC.h"
#include "diagram/drawer/QBGXDiagramDrawer_MAC.h"
#include "diagram/drawer/QBGXUIView.h"
#include "support/Catalog.h"

#include <optional>

namespace QB::Testing {

class WiredDiagram {
public:
    using Source = SQLAbstractSourceComponent;

    /// All tables are in the schema "shop". With queued hooks, settle them before adding a table.
    explicit WiredDiagram(Catalog tables = shopCatalog());

    /// Appends a table of the catalogue to FROM, as if dropped at that point of the view.
    SQLIdentifierSourceComponent* addTable(const std::string& name, std::optional<QPoint> dropPoint = {});
    void addSource(std::unique_ptr<Source> source);
    /// Joins on `left.leftField = right.rightField`, and gives the last join of the clause that type.
    void join(Source* left, const std::string& leftField, Source* right, const std::string& rightField,
              JoinType type = JoinTypeInner);
    void removeSources(const std::vector<Source*>& sources);
    /// Runs `edit` as one modification of FROM.
    void editFrom(const std::function<void(ELEMSQLSourceExpr&)>& edit);

    Catalog catalog;
    QBEngine_MAC engine;
    QBGXUIView view;
    QBGXDiagramDrawer_MAC drawer;

    bool showsHint = true;
    /// What the drawer asked for that edits nothing by itself, such as "alias of a at 49,44 150x170".
    std::vector<std::string> requests;
    std::set<const AbstractQueryComponent*> focused;

private:
    QBGXDiagramDrawer::Callbacks makeCallbacks();
    void wireRequests(QBGXDiagramDrawer::Callbacks& callbacks);
    SourceNode* nodeOf(const SQLJoinSourceNodeComponent* join) const;
    void refresh(const std::vector<Source*>& sources);
    void updateSources();
    void updateTicks();

    std::optional<QPoint> _dropPoint;
    std::vector<Subscription> _subscriptions;
};

} // namespace QB::Testing
