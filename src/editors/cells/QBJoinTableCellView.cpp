/*
 * Shows a join's type and its condition, and marks the two in different ways. A missing type is
 * marked once, in the constructor. The condition is coloured either by the counted reasons of its
 * parts or by the row's own mark when the condition itself is missing.
 */
#include "editors/cells/QBJoinTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"
#include "editors/cells/ComponentTexts.h"

namespace QB {

namespace {

/// A comma by itself would be too small to hit.
constexpr int MinimumJoinTextWidth = 24;

} // namespace

QBJoinTableCellView::QBJoinTableCellView(SQLJoinSourceNodeComponent* join, const ComponentTexts& texts)
    : QBBaseTableCellView(join, IQBTableCellViewDeleteSupported),
      _joinTextField(addOperationText(placeholderFor("Join"))),
      _conditionTextField(addValueText(placeholderFor("Condition"))), _conditionText(texts.conditionOf(*join))
{
    _joinTextField->setMinimumWidth(MinimumJoinTextWidth);
    if (const QString type = ComponentTexts::typeOf(*join); type.isEmpty())
        showValue(_joinTextField, {}, InvalidReasonJoinTypeEmpty);
    else
        _joinTextField->setText(type);

    // An empty condition is not wrapped, so the placeholder shows and not "[]".
    if (!_conditionText.isEmpty())
        showValue(_conditionTextField, '[' + _conditionText + ']');
    _conditionTextField->setVisible(join->isConditionsAvailable());
    // With no reasons this sets the tooltip to the condition without its square brackets, in place
    // of the one that showValue gave it.
    setInvalidReasons({});
}

void QBJoinTableCellView::refreshUI()
{
    // The field already holds the bracketed text, so it is passed on as it is.
    if (invalidReason() == InvalidReasonJoinConditionMissing)
        showValue(_conditionTextField, _conditionTextField->text(), invalidReason());
}

void QBJoinTableCellView::setInvalidReasons(const InvalidReasons& reasons)
{
    QStringList lines;
    // Two conditions with one reason and one with another give two lines, "2 ..." and "1 ...", in
    // the order of the enum's values.
    for (const auto& [reason, count] : reasons)
        lines.append(QString::number(count) + ' ' + toQString(Tools::obtainInvalidReasonString(reason)));
    const QColor color = reasons.empty() ? QColor() : toQColor(Color::PanelWarningColor);
    _conditionTextField->setTextColor(color);
    _conditionTextField->setPlaceholderColor(color);
    _conditionTextField->setToolTip(plainToolTip(reasons.empty() ? _conditionText : lines.join('\n')));
}

} // namespace QB
