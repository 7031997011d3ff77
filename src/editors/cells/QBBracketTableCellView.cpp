/*
 * Stores the sign in the field itself; when the mark changes, refreshUI reads it back and passes
 * it through showValue for its colour and tooltip.
 */
#include "editors/cells/QBBracketTableCellView.h"

#include "controls/QBClickableTextField.h"

namespace QB {

QBBracketTableCellView::QBBracketTableCellView(AbstractQueryComponent* bracket, int protocols, const QString& sign)
    : QBBaseTableCellView(bracket, protocols), _signTextField(addValueText())
{
    _signTextField->setText(sign);
}

void QBBracketTableCellView::refreshUI()
{
    showValue(_signTextField, _signTextField->text(), invalidReason());
}

} // namespace QB
