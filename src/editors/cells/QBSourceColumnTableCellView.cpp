/*
 * Composes a column's text once, from its name and aggregate, and redraws it from that copy when
 * the mark changes.
 */
#include "editors/cells/QBSourceColumnTableCellView.h"

#include "controls/Conversions.h"
#include "core/model/Components.h"
#include "editors/cells/ComponentTexts.h"

namespace QB {

QBSourceColumnTableCellView::QBSourceColumnTableCellView(SQLFieldColumnComponent* column, const ComponentTexts& texts)
    : QBOrderedTableCellView(
          column, IQBTableCellViewAddSupported | IQBTableCellViewDeleteSupported | IQBTableCellViewEditAliasSupported,
          {}, placeholderFor("field")),
      _text(texts.nameOf(*column))
{
    // The aggregate COUNT over id reads "COUNT(id)"; with no field named yet, the placeholder word
    // goes inside the brackets.
    if (!column->aggregate.empty())
        _text = toQString(column->aggregate) + '(' + (_text.isEmpty() ? placeholderFor("field") : _text) + ')';
    // A bare * cannot have an alias in SQL, while COUNT(*) can.
    setHasAliasTextField(!column->isWildcard || !column->aggregate.empty());
    refreshUI();
}

void QBSourceColumnTableCellView::refreshUI()
{
    showValue(valueTextField(), _text, invalidReason());
}

} // namespace QB
