// What the diagram shows in a popover, without margin, for a link between two fields.

#pragma once

#include "core/model/ComponentsFwd.h"

#include <QWidget>

namespace QB {

class QBEngine_MAC;

/// Holds a `QBFieldConditionPanelViewController`, which changes the query as the user goes.
class QBFieldConditionPanelView : public QWidget {
public:
    /// `fieldCondition` is the comparison of the clicked link, and may be null.
    QBFieldConditionPanelView(SQLCompareConditionComponent* fieldCondition, QBEngine_MAC* engine,
                              QWidget* parent = nullptr);
};

} // namespace QB
