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
            _description = addValueText(description);
    }

protected:
    /// A mark of what the empty list is written as shows on the description.
    void refreshUI() override
    {
        if (_description)
            showValue(_description, {}, invalidReason());
    }

private:
    QBClickableTextField* _description = nullptr;
};

} // namespace QB
