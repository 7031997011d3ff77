// QBGXItemJoinLinkAdaptor is the anchor of an item as a whole, halfway down its body, for the table relation mode.
#pragma once

#include "diagram/links/QBGXJoinLinkAdaptor.h"

namespace QB::DiagramGX {

class QBGXItemJoinLinkAdaptor : public QBGXJoinLinkAdaptor {
public:
    explicit QBGXItemJoinLinkAdaptor(QBGXItem& item) : QBGXJoinLinkAdaptor(item, JoinLinkRelationModeTable) {}

protected:
    int centerY() const override;
    QPainterPath handShape(Hand hand) const override;
};

} // namespace QB::DiagramGX
