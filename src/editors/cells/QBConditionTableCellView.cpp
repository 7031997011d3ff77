#include "editors/cells/QBConditionTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"
#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"

namespace QB {

namespace {

using Generator = QBQueryComponentStringifier_SQL;

/// Without the NOT, which the row shows as a text of its own.
QString customText(QBQueryComponentStringifier& generator, const SQLConditionValueComponent& condition)
{
    QStringList values;
    for (const auto& value : condition.values)
        values.append(toQString(generator.stringify(value.get())));
    return values.join(',');
}

} // namespace

QBConditionTableCellView::QBConditionTableCellView(SQLAbstractConditionComponent* condition,
                                                   const DatabaseInfo& databaseInfo, const std::string& currentSchema)
    : QBBaseTableCellView(condition,
                          AllButtons | IQBTableCellViewNegateSupported | IQBTableCellViewEditLogicGateSupported),
      _leftValueTextField(addValueText(placeholderFor("value"))), _compareOperatorTextField(addOperationText()),
      _rightValueTextField(addValueText(placeholderFor("value")))
{
    const auto* comparison = componentAs<SQLCompareConditionComponent>();
    const CompareOp op = comparison ? comparison->compareOp : CompareOpCustom;
    _compareOperatorTextField->setText(toQString(Tools::obtainCompareOperatorText(op)));
    _rightValueTextField->setVisible(shouldShowRightLabel(op));

    const auto generator = QBQueryComponentStringifier::create(databaseInfo);
    if (!generator)
        return;
    generator->setCurrentSchema(currentSchema);
    if (comparison) {
        _leftText = toQString(generator->stringify(comparison->left.get()));
        generator->addProperty(Generator::ListModeProperty, QBVariant(int(Generator::listModeOf(op))));
        _rightText = toQString(generator->stringify(comparison->right.get()));
    } else if (const auto* custom = componentAs<SQLConditionValueComponent>()) {
        _leftText = customText(*generator, *custom);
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
    return op != CompareOpCustom && rightOperandOf(op) != RightOperand::None;
}

void QBConditionTableCellView::refreshUI()
{
    showValue(_leftValueTextField, _leftText, invalidReason());
    showValue(_rightValueTextField, _rightText, _rightInvalidReason);
}

} // namespace QB
