// The row of a column or a FROM item that is kept as text.

#pragma once

#include "editors/cells/QBOrderedTableCellView.h"

namespace QB {

class QBAnyExpressionTableCellView final : public QBOrderedTableCellView {
public:
    explicit QBAnyExpressionTableCellView(SQLAnyExpressionColumnComponent* column);
    explicit QBAnyExpressionTableCellView(SQLAnyExpressionSourceComponent* source);

private:
    QBAnyExpressionTableCellView(AbstractQueryComponent* component, const std::string& expression);

    void refreshUI() override;

    QString _text;
};

} // namespace QB
