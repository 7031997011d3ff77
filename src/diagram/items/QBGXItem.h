// QBGXItem is the box of one FROM source. It frames a body, carries the anchors at which join links dock, shows the
// selection, and is moved by its title band and resized by its edges.
#pragma once

#include "diagram/widgets/QBGXObject.h"

#include <optional>
#include <string>

namespace QB::DiagramGX {

class QBGXBaseItemBody;
class QBGXFieldJoinLinkAdaptor;
class QBGXItemJoinLinkAdaptor;

class QBGXItem : public QBGXObject {
public:
    /// An empty field name stands for all fields.
    using ChangeFieldSelectionCallback = std::function<void(const std::string& fieldName, bool selected)>;

    /// The item takes its size from the body's.
    explicit QBGXItem(std::unique_ptr<QBGXBaseItemBody> body);

    QBGXBaseItemBody& itemBody() const { return *_body; }
    GXRect calculateItemBodyRectInBoundingRect() const;
    /// In the diagram's coordinates.
    GXRect bodyRectInDiagram() const;
    static GXSize minimumSize();

    QBGXItemJoinLinkAdaptor* joinLinkAdaptor() const { return _itemAdaptor; }
    /// Made when first asked for; null when the body has no such field.
    QBGXFieldJoinLinkAdaptor* fieldJoinLinkAdaptor(const std::string& fieldName);
    /// Drops the anchors of the fields that are gone, and has the others follow their rows.
    void notifyFieldLinkAdaptorsInvalidated();

    bool isDraggingToResize() const { return _drag && _drag->edges != 0; }
    bool isDraggingToMove() const { return _drag && _drag->edges == 0; }

    void registerChangeFieldSelectionCallback(ChangeFieldSelectionCallback callback);
    void triggerChangeFieldSelectionCallback(const std::string& fieldName, bool selected) const;

    void paint(GXPaintConfig& config) override;

protected:
    void requireLayoutMarked() override;
    void customLayout() override;
    bool customMouseDragging(const GXEvent& event) override;
    bool customMouseDrop(const GXEvent& event) override;
    bool customKeyDown(const GXEvent& event) override;

private:
    struct Drag {
        GXRect startRect;
        unsigned edges = 0; ///< those being pulled; none for a move
    };

    /// The body's edges within reach of `point`.
    unsigned edgesAt(const GXPoint& point) const;
    bool responderMouseDragging(const GXEvent& event);
    void updateDraggingToPoint(const GXEvent& event);
    void resetDraggingState();

    QBGXBaseItemBody* _body = nullptr;
    QBGXItemJoinLinkAdaptor* _itemAdaptor = nullptr;
    std::map<std::string, QBGXFieldJoinLinkAdaptor*> _fieldAdaptors;
    std::optional<Drag> _drag;
    ChangeFieldSelectionCallback _changeFieldSelection;
};

} // namespace QB::DiagramGX
