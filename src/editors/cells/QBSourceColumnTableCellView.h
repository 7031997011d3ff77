// The row of a column that names a field or a star, by itself or inside an aggregate.

#pragma once

#include "editors/cells/QBOrderedTableCellView.h"

namespace QB {

class QBSourceColumnTableCellView final : public QBOrderedTableCellView {
public:
    QBSourceColumnTableCellView(SQLFieldColumnComponent* column, const ComponentTexts& texts);

private:
    void refreshUI() override;

    QString _text;
};

} // namespace QB
