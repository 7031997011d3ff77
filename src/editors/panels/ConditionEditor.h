// Edits the inside of one condition for any panel that lists conditions: its operator in a menu, its operands in the
// popover that suits the operator.

#pragma once

#include "core/tools/Validation.h"
#include "editors/panels/PopoverEdit.h"
#include "editors/pickers/PickerTree.h"

namespace QB {

class QBConditionTableCellView;
class QBTopLevelElementPanelViewController;

/// Takes a condition out of its chain and answers what stands there instead, which may be the same one changed.
using ConditionConversion = std::function<ConditionSlot(ConditionSlot)>;

/// It writes nothing itself, not even an empty operand to edit: each change goes to its owner as a conversion.
class ConditionEditor {
public:
    class Owner {
    public:
        virtual bool canEditConditions() const = 0;
        virtual void openConditionEditor(PopoverEdit edit) = 0;

        /// Runs the conversion inside one modification, if the condition still has a row.
        virtual void convertCondition(SQLAbstractConditionComponent& condition,
                                      const ConditionConversion& conversion) = 0;

        /// The FROM items whose fields may replace `value`, which is null for an empty operand.
        virtual RelatedComponents relatedComponentsOf(const SQLAbstractColumnComponent* value) const = 0;

    protected:
        ~Owner() = default;
    };

    /// The editor is a member of `panel`, which is also its owner.
    ConditionEditor(QBTopLevelElementPanelViewController& panel, Owner& owner) : _panel(panel), _owner(owner) {}

    /// The row of a comparison or custom condition, whose operands and operator open their editors.
    QBConditionTableCellView* makeCell(SQLAbstractConditionComponent& condition);

private:
    using Condition = SQLAbstractConditionComponent;
    using Side = Tools::Validation::OperandPlace::Side;

    void ibEditCompareOperator(Condition& condition, QWidget* anchor);
    void ibEditLeftValue(Condition& condition, QWidget* anchor);
    void ibEditRightValue(Condition& condition, QWidget* anchor);

    PopoverEdit editValueComponent(Condition& condition, Side side);
    PopoverEdit editBareText(Condition& condition);
    PopoverEdit editBetweenValueComponent(Condition& condition);
    PopoverEdit editInListValueComponent(Condition& condition);

    void open(PopoverEdit edit, Condition& condition, QWidget* anchor);
    void changeValues(Condition& condition, Side side, const std::function<void(ColumnList&)>& change);
    std::string textOf(const AbstractQueryComponent* component) const;

    QBTopLevelElementPanelViewController& _panel;
    Owner& _owner;
};

} // namespace QB
