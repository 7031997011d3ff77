#include "editors/cells/QBIdentifierSourceTableCellView.h"

#include "core/model/Components.h"
#include "editors/cells/ComponentTexts.h"

namespace QB {

QBIdentifierSourceTableCellView::QBIdentifierSourceTableCellView(SQLIdentifierSourceComponent* source,
                                                                 const ComponentTexts& texts)
    : QBBaseTableCellView(source, AllButtons | IQBTableCellViewEditAliasSupported),
      _identifierTextField(addValueText(placeholderFor("table")))
{
    showValue(_identifierTextField, texts.nameOf(*source));
}

} // namespace QB
