/*
 * Edits a chain of conditions in one of two modes, told apart by isJoinPanel: a clause of the
 * statement, or the ON conditions of the join in _join. setupLayout chooses where the rows come
 * from, and _editor makes their cells and hands its popovers and conversions back to this panel.
 * Changes run inside performEdit, mostly through the layout, which takes over a new condition.
 * didEdit then posts the notification.
 */
#include "editors/panels/QBConditionPickerPanelViewController.h"

#include "controls/Notifications.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/tools/ConditionEdits.h"
#include "core/tools/JoinQueries.h"
#include "editors/cells/QBConditionTableCellView.h"

#include <QMenu>

namespace QB {

namespace {

constexpr QSize JoinPanelSize(440, 200);

using Tools::SQL::makeBracket;
using Tools::SQL::makeComparison;
using Tools::SQL::makeCustomCondition;

} // namespace

QBConditionPickerPanelViewController::QBConditionPickerPanelViewController(QWidget* parent)
    : QBLayoutListPanel({.emptyHint = "Click \"+\" to add condition",
                         .hasBrackets = true,
                         .dragType = QBConditionPickerPasteBoardType},
                        parent)
{}

QBConditionPickerPanelViewController::QBConditionPickerPanelViewController(SQLJoinSourceNodeComponent& join,
                                                                           QWidget* parent)
    : QBConditionPickerPanelViewController(parent)
{
    _join = &join;
    // Representing FROM is what makes isJoinPanel true, so the methods below use _join from here
    // on.
    setRepresentedElements({TopLevelQueryComponentElementFrom});
    setTitle("ON");
}

QSize QBConditionPickerPanelViewController::sizeHint() const
{
    return isJoinPanel() ? JoinPanelSize : QBLayoutListPanel::sizeHint();
}

QBConditionPickerPanelViewController::Elements QBConditionPickerPanelViewController::relatedElements() const
{
    // A field of HAVING that GROUP BY does not group is marked.
    return {firstRepresentedElement(), TopLevelQueryComponentElementSelect, TopLevelQueryComponentElementFrom,
            TopLevelQueryComponentElementGroupBy};
}

void QBConditionPickerPanelViewController::setupLayout()
{
    if (isJoinPanel())
        componentLayout().setupLayout(_join);
    else
        QBLayoutListPanel::setupLayout();
}

ConditionSlot* QBConditionPickerPanelViewController::rootSlot() const
{
    // _join is a weak reference and does not keep the join alive, so the slot is null once the
    // join is gone.
    if (isJoinPanel())
        return _join ? &_join->conditions : nullptr;
    auto* clause = dynamic_cast<ELEMSQLConditionExpr*>(statement()->element(firstRepresentedElement()));
    return clause ? &clause->conditions : nullptr;
}

InvalidMarks::Found QBConditionPickerPanelViewController::findInvalidComponents()
{
    // ON conditions hang on their join and not on a clause of their own, so the check starts from
    // the join's slot. Going by the represented element would mean FROM.
    if (isJoinPanel())
        return Tools::Validation::invalidateConditionComponents(rootSlot(), firstRepresentedElement(), engine(), this);
    return Tools::Validation::invalidateClauseComponents(firstRepresentedElement(), engine(), this);
}

QBBaseTableCellView* QBConditionPickerPanelViewController::cellForComponent(AbstractQueryComponent* component, int)
{
    auto* condition = dynamic_cast<SQLAbstractConditionComponent*>(component);
    return condition ? _editor.makeCell(*condition) : nullptr;
}

void QBConditionPickerPanelViewController::fillContextMenu(QMenu& menu)
{
    const Item* item = itemAtRow(selectedRow());
    // An item can lack a component, and then there is nothing to negate.
    addCommand(menu, "Toggle Negator", item && item->component, [this] { ibToggleNegator(selectedRow()); });
    menu.addSeparator();

    // `make` is called when the command runs and not when the menu is filled, so a menu closed
    // without a choice creates no condition.
    const auto addInsertCommand = [&](const char* title, ConditionSlot (*make)()) {
        addCommand(menu, title, selectedRows().size() == 1,
                   [this, make] { addComponent(make(), Placement::Insert, selectedRow()); });
    };
    addInsertCommand("Insert", makeComparison);
    addInsertCommand("Insert Custom", makeCustomCondition);
    addInsertCommand("Insert Bracket", makeBracket);
    addCommand(menu, "Remove", canRemoveSelectedRows(), [this] { removeSelectedRows(); });
    menu.addSeparator();
    addGroupingCommands(menu);
}

void QBConditionPickerPanelViewController::didEdit()
{
    // Nested edits lead to one notification, since performEdit calls this for the outermost edit
    // only.
    postNotification(QBConditionListChangeNotification, this, {{QBConditionListDisplayJoinHeaderKey, QBVariant(1)}});
}

void QBConditionPickerPanelViewController::ibAdd(int row, QWidget*)
{
    addComponent(makeComparison(), Placement::Add, row);
}

void QBConditionPickerPanelViewController::ibAddBracket(int row, QWidget*)
{
    addComponent(makeBracket(), Placement::Add, row);
}

void QBConditionPickerPanelViewController::addComponent(ConditionSlot condition, Placement placement, int row)
{
    // Needed for the selection at the end, when the slot has been moved into the layout and no
    // longer leads to the condition.
    const WeakRef added = condition.get();
    // logicOp is kept in the later of two conditions and joins it to the one before, so this sets
    // how the new condition follows its predecessor.
    condition->logicOp = LogicOpAnd;
    performEdit([&] {
        // Both sides are held back before the condition is added, so that the refresh at the end
        // of performEdit does not mark what the user has had no chance to fill in. It must also
        // precede the move below, which empties `condition`. If performEdit refuses, nothing is
        // excluded.
        excludeInvalid(*condition, InvalidMarks::Place::Left);
        excludeInvalid(*condition, InvalidMarks::Place::Right);
        if (placement == Placement::Insert)
            componentLayout().insertItem(engine(), firstRepresentedElement(), this, std::move(condition), row);
        else
            componentLayout().addItem(engine(), firstRepresentedElement(), this, std::move(condition), row);
    });
    selectComponent(added);
}

void QBConditionPickerPanelViewController::ibToggleLogicalOperator(int row)
{
    const auto* condition = componentAtRowAs<SQLAbstractConditionComponent>(row);
    if (!condition || !condition->next)
        return;
    // The connective shown in a row is stored in the next condition. For a AND b, a click in the
    // row of a changes the logicOp of b to OR. The last condition of a chain has no next one, so
    // nothing happens there.
    LogicOp& connective = condition->next->logicOp;
    modifyClause([&] { connective = connective == LogicOpAnd ? LogicOpOr : LogicOpAnd; });
    selectRow(row);
}

void QBConditionPickerPanelViewController::convertCondition(SQLAbstractConditionComponent& condition,
                                                            const ConditionConversion& conversion)
{
    Item* item = componentLayout().layoutItemOf(&condition);
    if (!item)
        return;
    // Read before the conversion, which may put another component in the place of this one. The
    // selection therefore goes by row number and not by component.
    const int row = componentLayout().rowOfLayoutItem(item);
    performEdit(
        [&] { componentLayout().convertItemCondition(engine(), firstRepresentedElement(), this, item, conversion); });
    selectRow(row);
}

RelatedComponents QBConditionPickerPanelViewController::relatedComponentsOf(const SQLAbstractColumnComponent*) const
{
    // Returns no list at all, which is different from a list without sources.
    if (!isJoinPanel())
        return {};
    const Tools::SourceList sources = Tools::obtainJoinConditionRelatedComponents(engine(), _join);
    return RelatedComponents(std::in_place, sources.begin(), sources.end());
}

} // namespace QB
