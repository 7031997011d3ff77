// QBGXJoinLink is the line of one join, or of one of its comparisons. It follows the anchors it connects, reacts to the
// mouse only where it can be seen, and asks for the join editor when it is clicked.
#pragma once

#include "diagram/links/JoinLinkGeometry.h"
#include "diagram/widgets/QBGXAnimationTimer.h"

#include <optional>
#include <string>

namespace QB::DiagramGX {

class QBGXJoinLink : public QBGXObject {
public:
    /// The anchors on the join's left and on its right side.
    using TargetPair = std::pair<QBGXJoinLinkAdaptor*, QBGXJoinLinkAdaptor*>;

    QBGXJoinLink();

    JoinType joinType() const { return _joinType; }
    /// `text` is the operator as it is written, which is shown for a custom join.
    void setJoinType(JoinType type, const std::string& text);

    /// A marked link stands for a join that is not complete yet, such as one that waits for its condition.
    bool isMarked() const { return _marked; }
    void setMarked(bool marked);

    /// The link is drawn between the first of `pairs`, or else on the fallback pair.
    void setTargetPairs(std::vector<TargetPair> pairs, std::optional<TargetPair> fallback = {});
    void removeTargetPairsOf(const QBGXJoinLinkAdaptor& adaptor);
    /// The target pairs, then the fallback pair.
    std::vector<TargetPair> availableTargetPairs() const;
    bool isUsingFallbackTargetPair() const { return _targetPairs.empty(); }

    /// None while the link has no pair, and is not drawn.
    const std::optional<JoinLinkGeometry>& geometry() const { return _geometry; }
    bool docksAt(const QBGXJoinLinkAdaptor& adaptor, Hand hand) const;
    /// The middle of the drawn line, in the link's coordinates.
    GXPoint obtainCenterPoint() const;
    /// A link without pairs is available in no mode.
    bool isAvailableInRelationMode(JoinLinkRelationMode mode) const;

    /// Draws attention to a link that is on a diagram.
    void startPromptEffectAnimation();

    bool getVisible() const override;
    void invalidate() override;
    void removedFromDiagram() override;
    void paint(GXPaintConfig& config) override;

protected:
    void customLayout() override;
    bool shouldTriggerEvent(GXEventResponderType type, const GXPoint& point) const override;

private:
    std::optional<TargetPair> drawnPair() const;
    bool showsJoinTypeImage() const { return isAvailableInRelationMode(JoinLinkRelationModeTable); }
    GXRect imageRect() const;
    void promptFrame();

    bool responderMouseDown(const GXEvent& event);
    bool responderMouseUp(const GXEvent& event);
    void requestEditJoin();

    std::vector<TargetPair> _targetPairs;
    std::optional<TargetPair> _fallbackTargetPair;
    std::optional<JoinLinkGeometry> _geometry;
    JoinType _joinType = JoinTypeCustom;
    QString _joinTypeText;
    int _imageReach = 0;
    bool _marked = false;
    QBGXAnimation _prompt;
    GXTimer _clickTimer; ///< runs while a click waits to see whether it becomes a double click
};

} // namespace QB::DiagramGX
