/*
 * Puts an optional caption, a value and a sort direction into the row, in that order. The
 * direction's text is read from the component once, in the constructor; setHasOrderTextField only
 * shows or hides it.
 */
#include "editors/cells/QBOrderedTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "core/model/Components.h"

namespace QB {

QBOrderedTableCellView::QBOrderedTableCellView(AbstractQueryComponent* component, int protocols, const QString& caption,
                                               const QString& placeholder)
    : QBBaseTableCellView(component, protocols)
{
    if (!caption.isEmpty())
        addCaption(caption);
    _valueTextField = addValueText(placeholder);
    _orderTextField = addOperationText(placeholderFor("Direction"));
    _orderTextField->hide();

    const auto* column = componentAs<SQLAbstractColumnComponent>();
    // A component that is no column, such as a FROM item, has no direction, and its text stays
    // empty behind the placeholder.
    const OrderDirection direction = column ? column->orderDirection() : OrderDirectionNone;
    if (direction != OrderDirectionNone)
        _orderTextField->setText(localizedText(direction == OrderDirectionAscending ? "Ascending" : "Descending"));
}

void QBOrderedTableCellView::setHasOrderTextField(bool has)
{
    _orderTextField->setVisible(has);
}

} // namespace QB
