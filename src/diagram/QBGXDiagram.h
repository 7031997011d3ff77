// QBGXDiagram is the diagram of a FROM clause, the root of its items and join links. It owns the selection and does
// all that is not local to one box or line: the rubber band, moving and removing the selection, the keys, the drag
// that makes a join, and finding a place for a new item. It speaks to its owner only through its context.
#pragma once

#include "diagram/QBGXContext.h"
#include "diagram/QBGXViewScroller.h"
#include "diagram/links/JoinLinkRelationMode.h"
#include "diagram/widgets/QBGXAnimationTimer.h"
#include "platform/gx/GXDiagram.h"

#include <QLine>

#include <optional>

namespace QB::DiagramGX {

/// What the diagram tells the builder of a context menu.
struct QBGXRightClickMenuInfo {
    QBGXObject* pressedObject = nullptr; ///< null for the background
    std::vector<QBGXObject*> selectedObjects;
    std::string fieldName; ///< of the pressed row; empty when the press was on no field
};

class QBGXDiagram : public GXDiagram {
public:
    /// It only ever grows from this size.
    static constexpr GXSize InitialSize{3000, 1600};

    explicit QBGXDiagram(QBGXContext& context);

    QBGXContext& context() const { return static_cast<QBGXContext&>(getContext()); }
    QBGXAnimationTimer& getAnimationTimer() { return _animationTimer; }

    JoinLinkRelationMode relationMode() const { return _relationMode; }
    /// Also clears the selection.
    void setRelationMode(JoinLinkRelationMode mode);

    // The selection, in the order in which it was made. Only items and join links are ever selected.

    void selectObject(QBGXObject& object, bool keepOthers);
    void unselectObject(QBGXObject& object);
    void unselectAllObjects();
    std::vector<QBGXItem*> selectedItems() const;
    std::vector<QBGXJoinLink*> selectedJoinLinks() const;
    /// These two do nothing while a join line is being dragged.
    void removeSelectedObjects();
    void moveSelectedItems(int dx, int dy); ///< as far as all stay on the diagram

    // What the objects hand on from their responders.

    /// `fieldName` is that of the pressed row, if any.
    void handleItemPressed(QBGXItem& item, const GXEvent& event, const std::string& fieldName = {});
    void handleItemPressedUp(QBGXItem& item, const GXEvent& event);
    void handleJoinLinkPressed(QBGXJoinLink& link, const GXEvent& event);
    /// Moves `item` towards `origin`, and a selected one with the whole selection, as far as all stay on the diagram.
    void handleItemDragging(QBGXItem& item, const GXPoint& origin);

    /// The first call of a drag fixes its source and the start of `line`.
    void updateDraggingJoinLink(QBGXItem& source, const std::string& sourceField, const QLine& line);
    void markDraggingJoinLinkHoveringItemField(QBGXItem* target, const std::string& targetField);
    bool isDraggingJoinLink() const { return _joinDrag.has_value(); }

    /// Gives a child the first free place of the top row, and widens the diagram if it must.
    void autoLayoutChild(QBGXItem& item);
    /// Gives a new free place to every item that still stands where `autoLayoutChild` put it but that another item now
    /// covers, such as one that a saved arrangement has moved or grown. Items placed in any other way stay put.
    void keepAutomaticPlacesFree();

    void paint(GXPaintConfig& config) override;

protected:
    void requireLayoutMarked() override;
    void willRemoveChild(GXObject& child) override;
    bool customMouseDragging(const GXEvent& event) override;
    bool customMouseDrop(const GXEvent& event) override;
    bool customKeyDown(const GXEvent& event) override;

private:
    struct RubberBand {
        GXRect rect;
        std::vector<QBGXObject*> selectionAtStart;
    };

    struct JoinLineDrag {
        QBGXItemField source;
        QBGXItemField target;
        QLine line;
    };

    void selectOnPress(QBGXObject& object, const GXEvent& event, bool keepOthers);
    void replaceSelection(const std::vector<QBGXObject*>& objects);
    void showMenuOnRightPress(QBGXObject& object, const GXEvent& event, const std::string& fieldName);

    bool responderMouseDown(const GXEvent& event);
    bool responderMouseDragging(const GXEvent& event);
    std::vector<QBGXObject*> objectsInRubberBand() const;
    void invalidateOverlays();
    void endDraggingJoinLink();

    void paintRubberBand(GXPainter& painter) const;
    void paintDraggingJoinLink(GXPainter& painter) const;

    std::vector<QBGXObject*> _selection;
    JoinLinkRelationMode _relationMode = JoinLinkRelationModeTable;
    bool _hadChildren = false;
    QBGXAnimationTimer _animationTimer;
    QBGXViewScroller _scroller;
    std::optional<RubberBand> _rubberBand;
    std::optional<JoinLineDrag> _joinDrag;
    /// The rectangle that each item got from `autoLayoutChild`, while it is a child.
    std::map<const QBGXItem*, GXRect> _automaticPlaces;
};

} // namespace QB::DiagramGX
