// What both rows of a bracket share: the sign, which turns red while the bracket is invalid.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBBracketTableCellView : public QBBaseTableCellView {
protected:
    QBBracketTableCellView(AbstractQueryComponent* bracket, int protocols, const QString& sign);

private:
    void refreshUI() override;

    QBClickableTextField* _signTextField;
};

} // namespace QB
