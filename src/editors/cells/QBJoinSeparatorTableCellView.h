// The divider above the conditions of one join: the picture and the name of its type between two lines.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBJoinSeparatorTableCellView final : public QBBaseTableCellView {
public:
    explicit QBJoinSeparatorTableCellView(SQLJoinSourceNodeComponent* join);
};

} // namespace QB
