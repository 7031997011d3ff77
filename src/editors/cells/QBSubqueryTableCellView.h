// The row of a subquery in FROM: its SQL on one line, and the alias that it must have.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBSubqueryTableCellView final : public QBBaseTableCellView {
public:
    QBSubqueryTableCellView(SQLSubquerySourceComponent* subquery, const ComponentTexts& texts);

    QBClickableTextField* valueTextField() const { return _valueTextField; }

private:
    void refreshUI() override;

    QBClickableTextField* _valueTextField;
    QString _sql;
};

} // namespace QB
