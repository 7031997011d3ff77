/*
 * Clicks on a condition's row become edits of that condition. The operator opens a menu, and each
 * operand opens a popover described by a `PopoverEdit`, whose callbacks run later than the code
 * that builds it. Building one only reads the model. The changes all end in the owner's
 * `convertCondition`: the menu hands it a conversion that may put another object in the
 * condition's place, while the popovers go through `changeValues`, which rewrites the values of
 * one operand and keeps the condition itself.
 */
#include "editors/panels/ConditionEditor.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "controls/Widgets.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/ConditionEdits.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/cells/QBConditionTableCellView.h"
#include "editors/pickers/QBBetweenComponentSelectionView.h"
#include "editors/pickers/QBColumnSelectionTextView.h"
#include "editors/pickers/QBColumnSelectionView.h"
#include "editors/pickers/QBInListSelectionView.h"

#include <QMenu>

namespace QB {

namespace {

using Side = Tools::Validation::OperandPlace::Side;

// Whatever is no comparison counts as custom, so the menu ticks the custom entry for it.
CompareOp operatorOf(const SQLAbstractConditionComponent& condition)
{
    const auto* comparison = dynamic_cast<const SQLCompareConditionComponent*>(&condition);
    return comparison ? comparison->compareOp : CompareOpCustom;
}

/// A custom condition is its own left operand. Null where there is none yet.
SQLConditionValueComponent* operandOf(SQLAbstractConditionComponent& condition, Side side)
{
    // Either operand of a comparison may still be missing, so even a comparison can answer null
    // here.
    if (const auto* comparison = dynamic_cast<SQLCompareConditionComponent*>(&condition))
        return (side == Side::Left ? comparison->left : comparison->right).get();
    // From here on the side plays no part: a custom condition gives itself for the left and the
    // right alike, and a condition of any other kind gives null.
    return dynamic_cast<SQLConditionValueComponent*>(&condition);
}

// Null for a missing operand as well as for an index past its end: with one value stored, index 1
// gives null, so callers can ask for a second bound without checking the size.
SQLAbstractColumnComponent* valueOf(SQLAbstractConditionComponent& condition, Side side, std::size_t index = 0)
{
    const SQLConditionValueComponent* operand = operandOf(condition, side);
    return operand && index < operand->values.size() ? operand->values[index].get() : nullptr;
}

using Tools::SQL::setValueAt;

} // namespace

QBConditionTableCellView* ConditionEditor::makeCell(Condition& condition)
{
    auto* cell = new QBConditionTableCellView(&condition, ComponentTexts(*_panel.engine()));
    const auto onClick = [&](QBClickableTextField* text, void (ConditionEditor::*action)(Condition&, QWidget*)) {
        // The inner lambda copies `text` and `action`, because the locals of `onClick` are gone
        // when a click comes. The panel is the context object, so the connection ends with it, and
        // with it this editor, which is its member. The condition may go earlier than its row,
        // hence the weak reference.
        QObject::connect(text, &QBClickableTextField::clicked, &_panel,
                         [this, text, action, target = WeakRef(&condition)] {
                             // Asked at each click, not when the row is made, since the answer may
                             // change while the row is on screen.
                             if (target && _owner.canEditConditions())
                                 (this->*action)(*target, text);
                         });
    };
    onClick(cell->leftValueTextField(), &ConditionEditor::ibEditLeftValue);
    onClick(cell->compareOperatorTextField(), &ConditionEditor::ibEditCompareOperator);
    onClick(cell->rightValueTextField(), &ConditionEditor::ibEditRightValue);
    return cell;
}

void ConditionEditor::ibEditCompareOperator(Condition& condition, QWidget* anchor)
{
    // Each menu entry keeps a copy of this, with its own weak reference. The conditions are tested
    // again because the model may change between the opening of the menu and the choice. Choosing
    // the operator that is already set ends here, without a modification.
    const auto choose = [this, target = WeakRef(&condition)](CompareOp op) {
        if (!target || !_owner.canEditConditions() || op == operatorOf(*target))
            return;
        // The conversion owns the old condition and may answer a different one, so nothing may
        // touch `target` as the same condition after this call.
        _owner.convertCondition(*target, [this, op](ConditionSlot old) {
            return Tools::SQL::withOperator(std::move(old), op, *_panel.engine());
        });
    };
    showMenu(&_panel, anchor->mapToGlobal(anchor->rect().bottomLeft()), [&](QMenu& menu) {
        for (const CompareOp op : Array::CompareOperatorList) {
            // The separator goes above the entry, so each of these four operators opens a group,
            // and what belongs to the group follows from the order of the list.
            if (op == CompareOpLike || op == CompareOpIsNull || op == CompareOpBetween || op == CompareOpCustom)
                menu.addSeparator();
            QAction* item = menu.addAction(toQString(Tools::obtainCompareOperatorText(op)));
            QObject::connect(item, &QAction::triggered, &_panel, [choose, op] { choose(op); });
            // Only the current operator is made checkable, so the other entries show no empty
            // check mark.
            if (op == operatorOf(condition)) {
                item->setCheckable(true);
                item->setChecked(true);
                menu.setActiveAction(item);
            }
        }
    });
}

void ConditionEditor::ibEditLeftValue(Condition& condition, QWidget* anchor)
{
    // The operator does not matter on this side. For a custom condition the value edited here is
    // that of the condition itself.
    open(editValueComponent(condition, Side::Left), condition, anchor);
}

void ConditionEditor::ibEditRightValue(Condition& condition, QWidget* anchor)
{
    // The operator decides what the right side can hold, and so which editor fits. Where it takes
    // no right operand, the click does nothing.
    switch (rightOperandOf(operatorOf(condition))) {
    case RightOperand::Value:
        return open(editValueComponent(condition, Side::Right), condition, anchor);
    case RightOperand::BareText:
        return open(editBareText(condition), condition, anchor);
    case RightOperand::Bounds:
        return open(editBetweenValueComponent(condition), condition, anchor);
    case RightOperand::List:
        return open(editInListValueComponent(condition), condition, anchor);
    case RightOperand::None:
        return;
    }
}

// An edit is applied only while its target exists, so the four below may refer to their condition plainly.

PopoverEdit ConditionEditor::editValueComponent(Condition& condition, Side side)
{
    const TopLevelQueryComponentElementEnum element = _panel.firstRepresentedElement();
    SQLAbstractColumnComponent* value = valueOf(condition, side);

    auto* picker = new QBColumnSelectionView(
        _panel.engine(), {.kind = PickerContents::Condition, .relatedComponents = _owner.relatedComponentsOf(value)});
    // SQL evaluates WHERE and join conditions before rows are grouped, so aggregates are offered
    // in HAVING alone.
    picker->setSupportAggregate(element == TopLevelQueryComponentElementHaving);
    picker->presetWithComponent(value);
    // A join mostly compares two fields, the other clauses a field with a constant.
    if (!value && side == Side::Right && element != TopLevelQueryComponentElementFrom)
        picker->selectTab(QBColumnSelectionView::TextTab);

    return {.editor = picker, .apply = [this, &condition, side, picker] {
                // Without a picked column no modification begins. Otherwise only the value at
                // index 0 is replaced. `picked` is moved into the list, so the change can run only
                // once.
                if (auto picked = picker->pickedColumn())
                    changeValues(condition, side,
                                 [&](ColumnList& values) { setValueAt(values, 0, std::move(picked)); });
            }};
}

PopoverEdit ConditionEditor::editBareText(Condition& condition)
{
    // No field picker here: a field would go into the pattern as the letters of its name.
    return textEdit(nullptr, localizedText("Text, without quotes"), textOf(valueOf(condition, Side::Right)),
                    [this, &condition](const std::string& text) {
                        changeValues(condition, Side::Right, [&](ColumnList& values) {
                            auto value = std::make_unique<SQLAnyExpressionColumnComponent>(text);
                            // The new text is of the kind that the old one was.
                            const auto* old =
                                values.empty() ? nullptr
                                               : dynamic_cast<const SQLAnyExpressionColumnComponent*>(values[0].get());
                            // `old` points into the list, so its flag has to be read before
                            // `setValueAt` puts the new value in its place. An empty operand, or
                            // one that held something other than a text, gives false.
                            value->isNational = old && old->isNational;
                            setValueAt(values, 0, std::move(value));
                        });
                    });
}

PopoverEdit ConditionEditor::editBetweenValueComponent(Condition& condition)
{
    auto* view = new QBBetweenComponentSelectionView(textOf(valueOf(condition, Side::Right, 0)),
                                                     textOf(valueOf(condition, Side::Right, 1)));
    const auto writeBounds = [view](ColumnList& values) {
        for (std::size_t bound = 0; bound < QBBetweenComponentSelectionView::BoundCount; ++bound) {
            // A bound that was left alone stays what it is, which may be a bound field.
            const std::optional<std::string> text = view->changedValue(bound);
            // With 5 and 10 stored and only the second bound changed to 20, bound 0 has no text
            // and lies within the list, so it is skipped, and bound 1 becomes 20. If the list was
            // empty, bound 0 gets a filler value first, so that 20 still lands at index 1 and is
            // not taken for the lower bound.
            if (text || bound >= values.size())
                setValueAt(values, bound, std::make_unique<SQLAnyExpressionColumnComponent>(text.value_or("")));
        }
    };
    return {.editor = view,
            .withMargin = true,
            .isChanged = [view] { return view->changedValue(0) || view->changedValue(1); },
            .apply = [this, &condition, writeBounds] { changeValues(condition, Side::Right, writeBounds); }};
}

PopoverEdit ConditionEditor::editInListValueComponent(Condition& condition)
{
    auto* view = new QBInListSelectionView;
    QBColumnSelectionTextView* text = view->valueTextView();
    // The operand is shown as a whole, not value by value, because the list is edited as one text.
    text->setString(textOf(operandOf(condition, Side::Right)));

    return {.editor = view,
            .isChanged = [text] { return text->isChanged(); },
            .apply =
                [this, &condition, text] {
                    // The text is read into items before the modification begins, and the items
                    // then replace the whole list. Values that the user left alone are therefore
                    // made anew too, unlike the untouched bounds of a BETWEEN.
                    ColumnList items = Tools::SQL::readInList(text->string(), *_panel.engine());
                    changeValues(condition, Side::Right, [&](ColumnList& values) { values = std::move(items); });
                }};
}

void ConditionEditor::open(PopoverEdit edit, Condition& condition, QWidget* anchor)
{
    // The builders leave the anchor and the target to this method. The target must be set before
    // the edit is handed on, since the plain references in its callbacks hold good only as long as
    // the target exists.
    edit.anchor = anchor;
    edit.target = &condition;
    _owner.openConditionEditor(std::move(edit));
}

void ConditionEditor::changeValues(Condition& condition, Side side, const std::function<void(ColumnList&)>& change)
{
    // The same object goes back into its slot, so weak references to the condition, such as those
    // of its row, outlast the change. The list comes from `operandValuesToWrite` and not from
    // `operandOf`, which may answer null, whereas a change needs a list to write to.
    _owner.convertCondition(condition, [&](ConditionSlot same) {
        change(Tools::SQL::operandValuesToWrite(*same, side));
        return same;
    });
}

std::string ConditionEditor::textOf(const AbstractQueryComponent* component) const
{
    return stringifyComponent(component, _panel.engine()->databaseInfo(), _panel.engine()->currentSchema());
}

} // namespace QB
