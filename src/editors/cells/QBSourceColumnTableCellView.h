// The row of a column that names a field or a star, by itself or inside an aggregate.

#pragma once

#include "editors/cells/QBOrderedTableCellView.h"

namespace QB {

class QBSourceColumnTableCellView final : public QBOrderedTableCellView {
public:
    explicit QBSourceColumnTableCellView(SQLFieldColumnComponent* column);

    QBClickableTextField* fieldTextField() const { return valueTextField(); }

private:
    void refreshUI() override;

    static QString qualifierOf(const SQLFieldColumnComponent& column);

    /// The column without its aggregate; empty when it names nothing.
    static QString nameOf(const SQLFieldColumnComponent& column);
};

} // namespace QB
