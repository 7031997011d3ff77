// What the rows that can stand in ORDER BY share: a value followed by its sort direction.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBOrderedTableCellView : public QBBaseTableCellView {
public:
    QBClickableTextField* valueTextField() const { return _valueTextField; }
    QBClickableTextField* orderTextField() const { return _orderTextField; }

    /// The direction is hidden at first.
    void setHasOrderTextField(bool has);

protected:
    /// `caption` may be empty.
    QBOrderedTableCellView(AbstractQueryComponent* component, int protocols, const QString& caption,
                           const QString& placeholder);

private:
    QBClickableTextField* _valueTextField;
    QBClickableTextField* _orderTextField;
};

} // namespace QB
