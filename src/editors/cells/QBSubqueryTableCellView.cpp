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
    _sql = texts.sqlOf(subquery->statement.get());
    showValue(_valueTextField, _sql);
}

void QBSubqueryTableCellView::refreshUI()
{
    // What the statement holds is marked on its text, and the lack of an alias on the alias.
    const bool isInside = invalidReason() == InvalidReasonSubqueryHoldsMarks;
    showValue(_valueTextField, _sql, isInside ? invalidReason() : InvalidMark());
    showValue(aliasTextField(), aliasTextField()->text(), isInside ? InvalidMark() : invalidReason());
}

} // namespace QB
