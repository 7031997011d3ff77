// The row that stands for an empty list or bracket, and invites the user to add something.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBDummyTableCellView final : public QBBaseTableCellView {
public:
    /// `description` is shown in grey, and may be empty.
    explicit QBDummyTableCellView(const QString& description)
        : QBBaseTableCellView(nullptr, IQBTableCellViewAddSupported | IQBTableCellViewAddBracketSupported)
    {
        if (!description.isEmpty())
            addValueText(description);
    }
};

} // namespace QB
