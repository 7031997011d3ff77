/*
 * Takes the table's name from ComponentTexts once, in the constructor, and redraws from that copy
 * when the mark changes. An empty name leaves the placeholder showing, in the warning colour if
 * there is a mark.
 */
#include "editors/cells/QBIdentifierSourceTableCellView.h"

#include "core/model/Components.h"
#include "editors/cells/ComponentTexts.h"

namespace QB {

QBIdentifierSourceTableCellView::QBIdentifierSourceTableCellView(SQLIdentifierSourceComponent* source,
                                                                 const ComponentTexts& texts)
    : QBBaseTableCellView(source, AllButtons | IQBTableCellViewEditAliasSupported),
      _identifierTextField(addValueText(placeholderFor("table"))), _name(texts.nameOf(*source))
{
    refreshUI();
}

void QBIdentifierSourceTableCellView::refreshUI()
{
    showValue(_identifierTextField, _name, invalidReason());
}

} // namespace QB
