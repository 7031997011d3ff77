// QBGXFieldJoinLinkAdaptor is the anchor of one field, for the field relation mode. It follows the field's row, and
// waits at the list's edge while the row is scrolled out of sight.
#pragma once

#include "diagram/links/QBGXJoinLinkAdaptor.h"

#include <string>

namespace QB::DiagramGX {

class QBGXFieldJoinLinkAdaptor : public QBGXJoinLinkAdaptor {
public:
    QBGXFieldJoinLinkAdaptor(QBGXItem& item, std::string fieldName)
        : QBGXJoinLinkAdaptor(item, JoinLinkRelationModeField), _fieldName(std::move(fieldName))
    {}

    const std::string& fieldName() const { return _fieldName; }

protected:
    int centerY() const override;
    QPainterPath handShape(Hand hand) const override;

private:
    std::string _fieldName;
};

} // namespace QB::DiagramGX
