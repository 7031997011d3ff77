#include "editors/cells/QBSourceColumnTableCellView.h"

#include "controls/Conversions.h"
#include "core/base/Localized.h"
#include "core/model/Components.h"

namespace QB {

QBSourceColumnTableCellView::QBSourceColumnTableCellView(SQLFieldColumnComponent* column)
    : QBOrderedTableCellView(
          column, IQBTableCellViewAddSupported | IQBTableCellViewDeleteSupported | IQBTableCellViewEditAliasSupported,
          {}, placeholderFor("field"))
{
    setHasAliasTextField(!column->isWildcard || !column->aggregate.empty());
    refreshUI();
}

void QBSourceColumnTableCellView::refreshUI()
{
    const auto* column = componentAs<SQLFieldColumnComponent>();
    if (!column)
        return;
    QString text = nameOf(*column);
    if (!column->aggregate.empty())
        text = toQString(column->aggregate) + '(' + (text.isEmpty() ? placeholderFor("field") : text) + ')';
    showValue(fieldTextField(), text, invalidReason());
}

QString QBSourceColumnTableCellView::qualifierOf(const SQLFieldColumnComponent& column)
{
    const SQLAbstractSourceComponent* source = column.source;
    if (source && !source->alias.empty())
        return qualifierText({source->alias});
    if (dynamic_cast<const SQLSubquerySourceComponent*>(source))
        return '<' + localizedText("Missing alias") + " - " + toQString(Localized::Subquery.text()) + ">.";
    return qualifierText(column.path);
}

QString QBSourceColumnTableCellView::nameOf(const SQLFieldColumnComponent& column)
{
    if (const SQLAbstractColumnComponent* named = column.aliasColumn; named && !named->alias.empty())
        return toQString(named->alias);
    if (column.isWildcard)
        return qualifierOf(column) + '*';
    return column.name.empty() ? QString() : qualifierOf(column) + toQString(column.name);
}

} // namespace QB
