/*
 * Fills a row from an expression that is stored as plain text. Both public constructors pass the
 * component and its expression to the private one, which keeps a converted copy. Each later change
 * of the mark draws from that copy, not from the component.
 */
#include "editors/cells/QBAnyExpressionTableCellView.h"

#include "controls/Conversions.h"
#include "core/base/Localized.h"
#include "core/model/Components.h"

namespace QB {

QBAnyExpressionTableCellView::QBAnyExpressionTableCellView(SQLAnyExpressionColumnComponent* column)
    : QBAnyExpressionTableCellView(column, column->expression)
{}

QBAnyExpressionTableCellView::QBAnyExpressionTableCellView(SQLAnyExpressionSourceComponent* source)
    : QBAnyExpressionTableCellView(source, source->expression)
{
    // Its alias, if any, is part of the text.
    setHasAliasTextField(source->takesAlias);
}

QBAnyExpressionTableCellView::QBAnyExpressionTableCellView(AbstractQueryComponent* component,
                                                           const std::string& expression)
    : QBOrderedTableCellView(component, AllButtons | IQBTableCellViewEditAliasSupported,
                             toQString(Localized::Expression.text()), placeholderFor("value")),
      _text(toQString(expression))
{
    // The base constructors cannot reach this override, so the text first shows through this call.
    refreshUI();
}

void QBAnyExpressionTableCellView::refreshUI()
{
    showValue(valueTextField(), _text, invalidReason());
}

} // namespace QB
