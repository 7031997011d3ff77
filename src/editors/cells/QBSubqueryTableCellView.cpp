#include "editors/cells/QBSubqueryTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "core/base/Localized.h"
#include "core/model/Components.h"
#include "editors/cells/ComponentTexts.h"

namespace QB {

QBSubqueryTableCellView::QBSubqueryTableCellView(SQLSubquerySourceComponent* subquery, const ComponentTexts& texts)
    : QBBaseTableCellView(subquery, AllButtons | IQBTableCellViewEditAliasSupported)
{
    addCaption(toQString(Localized::Subquery.text()));
    _valueTextField = addValueText(placeholderFor("value"));
    showValue(_valueTextField, texts.sqlOf(subquery->statement.get()));
}

void QBSubqueryTableCellView::refreshUI()
{
    showValue(aliasTextField(), aliasTextField()->text(), invalidReason());
}

} // namespace QB
