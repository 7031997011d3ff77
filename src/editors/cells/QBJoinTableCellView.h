// The row of a join, between those of its operands: its type, and its ON condition or USING list.

#pragma once

#include "editors/cells/QBBaseTableCellView.h"

namespace QB {

class QBJoinTableCellView final : public QBBaseTableCellView {
public:
    /// How many of the ON conditions are invalid, for each reason.
    using InvalidReasons = std::map<InvalidReason, int>;

    QBJoinTableCellView(SQLJoinSourceNodeComponent* join, const ComponentTexts& texts);

    QBClickableTextField* joinTextField() const { return _joinTextField; }
    QBClickableTextField* conditionTextField() const { return _conditionTextField; }

    /// A join without a type marks itself; the reasons count the invalid ON conditions.
    void setInvalidReasons(const InvalidReasons& reasons);

protected:
    /// A join that waits for its condition is marked where the condition goes.
    void refreshUI() override;

private:
    QBClickableTextField* _joinTextField;
    QBClickableTextField* _conditionTextField;
    QString _conditionText;
};

} // namespace QB
