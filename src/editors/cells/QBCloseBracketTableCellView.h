// The row that closes a bracket, with the AND or OR that follows it.

#pragma once

#include "editors/cells/QBBracketTableCellView.h"

namespace QB {

/// Its component is the bracket itself: the opening row may be scrolled away, and then has no cell to ask.
class QBCloseBracketTableCellView final : public QBBracketTableCellView {
public:
    explicit QBCloseBracketTableCellView(AbstractQueryComponent* bracket)
        : QBBracketTableCellView(bracket, AllButtons | IQBTableCellViewEditLogicGateSupported, ")")
    {}
};

} // namespace QB
