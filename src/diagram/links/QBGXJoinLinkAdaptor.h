// QBGXJoinLinkAdaptor is an anchor of join links: an invisible strip across an item's body with a hand at either end.
// It marks the hands at which links dock, and has its links follow when it moves.
#pragma once

#include "diagram/links/JoinLinkRelationMode.h"
#include "diagram/widgets/QBGXObject.h"

#include <set>

class QPainterPath;

namespace QB::DiagramGX {

class QBGXItem;
class QBGXJoinLink;

/// The values are the direction in which a line leaves the hand.
enum Hand : int { HandLeft = -1, HandRight = 1 };

class QBGXJoinLinkAdaptor : public QBGXObject {
public:
    QBGXItem& item() const { return _item; }

    /// For the link to call when it starts and stops naming this anchor in any of its pairs.
    void connectJoinLink(QBGXJoinLink& link) { _links.insert(&link); }
    void unconnectJoinLink(QBGXJoinLink& link) { _links.erase(&link); }

    /// In the anchor's coordinates.
    GXPoint handBoundingPoint(Hand hand) const;
    bool isAvailableInRelationMode(JoinLinkRelationMode mode) const { return mode == _relationMode; }

    bool getVisible() const override;
    void removedFromDiagram() override;
    void paint(GXPaintConfig& config) override;

protected:
    static constexpr int HandRadius = 3;

    /// The anchor is a child of `item`.
    QBGXJoinLinkAdaptor(QBGXItem& item, JoinLinkRelationMode relationMode);

    /// The height, in the item's coordinates, at which the strip crosses the body.
    virtual int centerY() const = 0;
    /// The mark of a hand, around the point where the strip meets the body's edge.
    virtual QPainterPath handShape(Hand hand) const = 0;

    void requireLayoutMarked() override;
    void customLayout() override;

private:
    void paintHand(GXPainter& painter, Hand hand) const;

    QBGXItem& _item;
    JoinLinkRelationMode _relationMode;
    std::set<QBGXJoinLink*> _links;
};

} // namespace QB::DiagramGX
