// The row of a comparison or a custom condition, which reads like a sentence.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBConditionTableCellView final : public QBBaseTableCellView {
public:
    QBConditionTableCellView(SQLAbstractConditionComponent* condition, const ComponentTexts& texts);

    /// The left text is also the whole of a custom condition.
    QBClickableTextField* leftValueTextField() const { return _leftValueTextField; }
    QBClickableTextField* compareOperatorTextField() const { return _compareOperatorTextField; }
    QBClickableTextField* rightValueTextField() const { return _rightValueTextField; }

    /// The mark of the right operand; `invalidReason` is that of the left one.
    void setRightInvalidReason(InvalidMark reason);

    static bool shouldShowRightLabel(CompareOp op);

private:
    void refreshUI() override;

    QBClickableTextField* _leftValueTextField;
    QBClickableTextField* _compareOperatorTextField;
    QBClickableTextField* _rightValueTextField;
    QString _leftText;
    QString _rightText;
    InvalidMark _rightInvalidReason;
};

} // namespace QB
