// QBGXDiagramDrawer keeps a diagram in step with the FROM clause of the current layer. Its owner tells it which sources
// came, changed or went; it tells its owner, through the callbacks, what the user did. It never edits the model.
// For the main thread only, and not to be used before `setupDiagram`.
#pragma once

#include "diagram/drawer/QBGXDiagramDrawerCallbacks.h"
#include "diagram/links/JoinLinkRelationMode.h"

#include <map>

class QRect;

namespace QB {

class GXControl;
class GXImageResourceProvider;
class GXObject;
class QBGXDiagramSaveLoadHandler;
class QBGXDrawnItems;
class QBGXDrawnJoinLinks;
struct QBIdentifierCandidate;

namespace DiagramGX {
class QBGXContext;
class QBGXDatabaseItemBody;
class QBGXDiagram;
class QBGXItem;
class QBGXJoinLink;
class QBGXObject;
} // namespace DiagramGX

class QBGXDiagramDrawer {
public:
    using Callbacks = QBGXDiagramDrawerCallbacks;
    using LayerPaths = std::map<const AbstractTopLevelQueryComponent*, NamePath>;

    /// Given as both x and y, it has a new item placed automatically.
    static constexpr int AutomaticPosition = -1;

    QBGXDiagramDrawer(const QBGXDiagramDrawer&) = delete;
    QBGXDiagramDrawer& operator=(const QBGXDiagramDrawer&) = delete;
    virtual ~QBGXDiagramDrawer();

    virtual DiagramGX::QBGXContext& gxContext() const = 0;
    virtual const GXImageResourceProvider& gxImageResourceProvider() const = 0;
    /// Null once the view is gone.
    GXControl* gxControl() const;
    DiagramGX::QBGXDiagram& diagram() const;
    const Callbacks& callbacks() const { return _callbacks; }

    /// Removes every item and link, and scrolls to the origin.
    void resetDiagram();
    void resetDiagramScroller();
    void switchToTableRelationMode();
    void switchToFieldRelationMode();
    void updateDiagramBackgroundColor();

    // Following the model

    /// The sources that have an item and the joins that have links. It first removes what belongs to components that
    /// have been destroyed, so every pointer is alive and no new component is taken for one that had its address.
    std::vector<SQLAbstractSourceComponent*> componentsInDiagram();
    /// A join gets its links, a bracket nothing, and any other source an item whose title band is centred on the point
    /// (x, y) of the view's `documentView()`.
    void addComponentToDiagram(SQLAbstractSourceComponent* component, int x, int y);
    /// Removes a source's item or a join's links. The component need not be alive.
    void removeComponentFromDiagram(const SQLAbstractSourceComponent* component);
    /// An item whose table has changed loses its fields and asks for the new ones.
    void updateComponentInDiagram(SQLAbstractSourceComponent* component);
    /// Ticks these fields and no others, also those that only arrive later. An empty name ticks the star.
    void updateFieldSelectionOfComponent(const SQLAbstractSourceComponent* component,
                                         const std::vector<std::string>& fields);
    /// The item of a table takes the source's new name, and the kind and fields of `candidate`, which may be null.
    void updateItemComponentIdentifierInDiagram(SQLAbstractSourceComponent* component,
                                                const QBIdentifierCandidate* candidate);
    /// A table or view gives its items their kind and fields, and a schema gives the items of its objects their kind.
    /// A subquery's field list goes to the item of the SQLSubquerySourceComponent in its context data, which must be
    /// alive, since the list carries only its address: make the list when the names are read, and do not keep it.
    void updateAllComponentsUsingIdentifier(const QBIdentifierCandidate* candidate);

    /// Null for a component without an item.
    DiagramGX::QBGXItem* itemOfComponent(const SQLAbstractSourceComponent* component) const;
    /// Null when the component is gone.
    SQLAbstractSourceComponent* componentOfItem(const DiagramGX::QBGXItem* item) const;

    // Commands on items and links, handed on to the callbacks. They do nothing when the component is gone.

    void editAlias(const DiagramGX::QBGXItem& item) const;
    void editSubquery(const DiagramGX::QBGXItem& item) const;
    void editJoinLink(const DiagramGX::QBGXJoinLink& link, bool fullEditor) const;
    void addWhereItemFieldComparison(const DiagramGX::QBGXItem& item, const std::string& field, CompareOp op) const;
    void addGroupByItemField(const DiagramGX::QBGXItem& item, const std::string& field) const;
    void addOrderByItemField(const DiagramGX::QBGXItem& item, const std::string& field, OrderDirection direction) const;

    // The saved layout

    /// Remembers the diagram's present layout as that of `layer`.
    void saveDiagramLayout(const AbstractTopLevelQueryComponent* layer);
    /// Gives the diagram the layout remembered for `layer`, if there is one. An item that the layout does not name
    /// keeps its place, unless it got that place automatically and the layout puts another item over it.
    void loadDiagramLayout(const AbstractTopLevelQueryComponent* layer);
    /// The remembered layouts of these layers, as the text that hosts store.
    std::string obtainJsonString(const LayerPaths& paths) const;
    /// Replaces the remembered layouts. A text that is no layout changes nothing and answers false; do not call
    /// `loadDiagramLayout` then, which would bring back an older arrangement.
    [[nodiscard]] bool loadJsonString(const std::string& text, const LayerPaths& paths);

protected:
    QBGXDiagramDrawer();

    /// Creates the empty diagram in `control`. Called once.
    void setupDiagram(GXControl& control, const Callbacks& callbacks);

private:
    void registerContextCallbacks();
    void willRemoveItems(const std::vector<DiagramGX::QBGXItem*>& items);
    void willRemoveJoinLinks(const std::vector<DiagramGX::QBGXJoinLink*>& links);
    void changeObjectSelection(const DiagramGX::QBGXObject& object, bool selected) const;
    void editAliasAt(const DiagramGX::QBGXItem* item, const GXObject& anchor) const;
    QRect rectInControl(const GXObject& object) const;

    void removeDeadComponents();
    void addItemComponentInDiagram(SQLAbstractSourceComponent& component, int x, int y);
    void placeItem(DiagramGX::QBGXItem& item, int x, int y);
    void updateComponentsOnIdentifierUpdate(const std::vector<DiagramGX::QBGXDatabaseItemBody*>& bodies,
                                            const QBIdentifierCandidate& candidate);

    Callbacks _callbacks;
    std::unique_ptr<QBGXDrawnItems> _items;
    std::unique_ptr<QBGXDrawnJoinLinks> _links;
    std::unique_ptr<QBGXDiagramSaveLoadHandler> _saveLoadHandler;
};

} // namespace QB
