// The row of a table or view in FROM: its qualified name and its alias.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBIdentifierSourceTableCellView final : public QBBaseTableCellView {
public:
    QBIdentifierSourceTableCellView(SQLIdentifierSourceComponent* source, const ComponentTexts& texts);

    QBClickableTextField* identifierTextField() const { return _identifierTextField; }

private:
    void refreshUI() override;

    QBClickableTextField* _identifierTextField;
    QString _name;
};

} // namespace QB
