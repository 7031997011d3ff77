#include "editors/cells/QBIdentifierSourceTableCellView.h"

#include "controls/Conversions.h"
#include "core/model/Components.h"

namespace QB {

QBIdentifierSourceTableCellView::QBIdentifierSourceTableCellView(SQLIdentifierSourceComponent* source)
    : QBBaseTableCellView(source, AllButtons | IQBTableCellViewEditAliasSupported),
      _identifierTextField(addValueText(placeholderFor("table")))
{
    if (!source->name.empty())
        showValue(_identifierTextField, qualifierText(source->path) + toQString(source->name));
}

} // namespace QB
