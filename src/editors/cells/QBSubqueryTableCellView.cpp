#include "editors/cells/QBSubqueryTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "core/base/Localized.h"
#include "core/model/Components.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"

namespace QB {

QBSubqueryTableCellView::QBSubqueryTableCellView(SQLSubquerySourceComponent* subquery, const DatabaseInfo& databaseInfo,
                                                 const std::string& currentSchema)
    : QBBaseTableCellView(subquery, AllButtons | IQBTableCellViewEditAliasSupported)
{
    addCaption(toQString(Localized::Subquery.text()));
    _valueTextField = addValueText(placeholderFor("value"));
    showValue(_valueTextField, toQString(stringifyComponent(subquery->statement.get(), databaseInfo, currentSchema)));
}

void QBSubqueryTableCellView::refreshUI()
{
    showValue(aliasTextField(), aliasTextField()->text(), invalidReason());
}

} // namespace QB
