/*
 * Shows a condition as left value, operator and right value, or a custom condition as one text on
 * the left. The constructor picks the form by casting the component, takes the operand texts from
 * ComponentTexts and stores them. The two values carry separate marks: the base class holds the
 * left one and this class the right one, and a change of either redraws both from the stored
 * texts.
 */
#include "editors/cells/QBConditionTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"
#include "editors/cells/ComponentTexts.h"

namespace QB {

namespace {

/// Without the NOT, which the row shows as a text of its own.
QString customText(const ComponentTexts& texts, const SQLConditionValueComponent& condition)
{
    // Values a and b read "a,b"; no values give an empty text, for which the placeholder shows.
    QStringList values;
    for (const auto& value : condition.values)
        values.append(texts.sqlOf(value.get()));
    return values.join(',');
}

} // namespace

// Each initializer also appends its field to the row, and members are initialized in the order of
// their declaration. Reordering the three fields in the class would reorder the sentence.
QBConditionTableCellView::QBConditionTableCellView(SQLAbstractConditionComponent* condition,
                                                   const ComponentTexts& texts)
    : QBBaseTableCellView(condition,
                          AllButtons | IQBTableCellViewNegateSupported | IQBTableCellViewEditLogicGateSupported),
      _leftValueTextField(addValueText(placeholderFor("value"))), _compareOperatorTextField(addOperationText()),
      _rightValueTextField(addValueText(placeholderFor("value")))
{
    const auto* comparison = componentAs<SQLCompareConditionComponent>();
    // Whatever is not a comparison counts as custom, which hides the right value.
    const CompareOp op = comparison ? comparison->compareOp : CompareOpCustom;
    _compareOperatorTextField->setText(toQString(Tools::obtainCompareOperatorText(op)));
    _rightValueTextField->setVisible(shouldShowRightLabel(op));

    if (comparison) {
        _leftText = texts.leftOperandOf(*comparison);
        _rightText = texts.rightOperandOf(*comparison);
    } else if (const auto* custom = componentAs<SQLConditionValueComponent>()) {
        _leftText = customText(texts, *custom);
    }
    refreshUI();
}

void QBConditionTableCellView::setRightInvalidReason(InvalidMark reason)
{
    if (std::exchange(_rightInvalidReason, reason) != reason)
        refreshUI();
}

bool QBConditionTableCellView::shouldShowRightLabel(CompareOp op)
{
    // A custom condition has its whole text on the left, and some operators take no right operand.
    return op != CompareOpCustom && rightOperandOf(op) != RightOperand::None;
}

void QBConditionTableCellView::refreshUI()
{
    showValue(_leftValueTextField, _leftText, invalidReason());
    showValue(_rightValueTextField, _rightText, _rightInvalidReason);
}

} // namespace QB
