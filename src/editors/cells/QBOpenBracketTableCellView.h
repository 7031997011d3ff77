// The row that opens a bracket of conditions or of FROM, with the bracket's NOT.

#pragma once

#include "editors/cells/QBBracketTableCellView.h"

namespace QB {

class QBOpenBracketTableCellView final : public QBBracketTableCellView {
public:
    explicit QBOpenBracketTableCellView(AbstractQueryComponent* bracket)
        : QBBracketTableCellView(bracket, IQBTableCellViewDeleteSupported | IQBTableCellViewNegateSupported, "(")
    {}
};

} // namespace QB
