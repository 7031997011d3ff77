/*
 * Lists the conditions related to a clicked link under headings for their joins, and edits them in
 * place. findRelatedConditions fills _conditionList, whose entries refer weakly to a join and,
 * except in headings, to a condition. Each refresh first drops the entries that are gone. Removing
 * and converting build a temporary layout for the join of the row concerned. Selecting rows
 * announces through the engine which comparisons have the focus, and hiding the panel resets that.
 */
#include "editors/panels/QBFieldConditionPanelViewController.h"

#include "controls/QBTableView.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/tools/JoinQueries.h"
#include "core/tools/QBComponentsListLayout.h"
#include "editors/cells/QBConditionTableCellView.h"
#include "editors/cells/QBJoinSeparatorTableCellView.h"

#include <QMenu>

#include <algorithm>

namespace QB {

namespace {

constexpr auto From = TopLevelQueryComponentElementFrom;
constexpr int PanelWidth = 440;
constexpr int FewestRowsInSight = 3;
constexpr int MostRowsInSight = 8;

SQLAbstractSourceComponent* sourceOf(const SQLAbstractColumnComponent* value)
{
    // The cast of a null value gives null, so a missing value and one that is not a field both
    // have no source.
    const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(value);
    return field ? field->source.get() : nullptr;
}

RelatedComponents sourcesOf(const SQLCompareConditionComponent* comparison)
{
    if (!comparison || !comparison->left || !comparison->right)
        return {};
    // An operand that is not a field adds a null entry, so the list has two entries even if only
    // one source is known.
    return {{sourceOf(comparison->left->first()), sourceOf(comparison->right->first())}};
}

} // namespace

// Both references start at the same comparison. _clickedCondition stays with it, while
// _fieldCondition may move on to another row when its comparison is gone. The two sources are read
// once, so later changes to the operands do not alter _relatedComponents.
QBFieldConditionPanelViewController::QBFieldConditionPanelViewController(SQLCompareConditionComponent* fieldCondition,
                                                                         QWidget* parent)
    : QBListPanel(parent), _clickedCondition(fieldCondition), _fieldCondition(fieldCondition),
      _relatedComponents(sourcesOf(fieldCondition))
{
    setRepresentedElements({From});
    setTitle("ON");
    connect(tableView(), &QBTableView::selectionDidChange, this, [this] {
        const Rows selected = selectedRows();
        // binary_search needs the selected rows in ascending order. With rows 1 and 3 selected, a
        // comparison in row 2 loses the focus; with no selection, all comparisons have it.
        announceFocus([&](int row) { return selected.empty() || std::ranges::binary_search(selected, row); });
    });
}

QSize QBFieldConditionPanelViewController::sizeHint() const
{
    // Two rows still get the height of three, and twelve get the height of eight.
    return {PanelWidth, std::clamp(numberOfRows(), FewestRowsInSight, MostRowsInSight) * tableView()->rowHeight()};
}

QBFieldConditionPanelViewController::Elements QBFieldConditionPanelViewController::relatedElements() const
{
    return {From, TopLevelQueryComponentElementSelect};
}

void QBFieldConditionPanelViewController::updateRows(bool rebuild)
{
    // Runs even without a rebuild, as the list would otherwise keep rows for deleted components.
    // It may also find a new _fieldCondition, which the next test depends on.
    dropWhatIsGone();
    if (!statement() || !_fieldCondition)
        _conditionList.clear();
    else if (rebuild)
        findRelatedConditions();
}

void QBFieldConditionPanelViewController::dropWhatIsGone()
{
    // A heading never had a condition, and an unset reference does not count as expired, so
    // headings stay as long as their join does.
    std::erase_if(_conditionList, [](const Entry& entry) { return entry.join.expired() || entry.condition.expired(); });
    // If the comparison that the search starts from is gone, the first comparison still listed
    // takes its place. If there is none, updateRows clears the list.
    for (int row = 0; row < numberOfRows() && !_fieldCondition; ++row)
        _fieldCondition = componentAtRowAs<SQLCompareConditionComponent>(row);
}

void QBFieldConditionPanelViewController::findRelatedConditions()
{
    std::vector<AbstractQueryComponent*> found;
    Tools::SQL::findSameFieldNodeCompareCondition(engine(), _fieldCondition, found);
    _conditionList.clear();
    // The result is flat, with each join ahead of its conditions, and a condition takes its join
    // from the entry before it. Join A, two conditions, join B and one condition give five
    // entries, the last with join B. The first component has to be a join, because back() needs an
    // entry to read.
    for (AbstractQueryComponent* component : found) {
        if (auto* condition = dynamic_cast<SQLAbstractConditionComponent*>(component))
            _conditionList.push_back({_conditionList.back().join, condition});
        else
            _conditionList.push_back({dynamic_cast<SQLJoinSourceNodeComponent*>(component)});
    }
}

InvalidMarks::Found QBFieldConditionPanelViewController::findInvalidComponents()
{
    // The marks are found before the rows are, so the list cannot tell which joins matter.
    InvalidMarks::Found found;
    for (auto& [join, operands] : Tools::Validation::invalidateOnConditions(engine(), this))
        found.merge(operands);
    return found;
}

AbstractQueryComponent* QBFieldConditionPanelViewController::componentAtRow(int row) const
{
    // Null for a heading, a deleted condition and a row outside the list, so callers can pass
    // selectedRow() without checking it.
    return row >= 0 && row < numberOfRows() ? _conditionList[row].condition.get() : nullptr;
}

QBBaseTableCellView* QBFieldConditionPanelViewController::cellForRow(int row)
{
    const Entry& entry = _conditionList[row];
    if (entry.isHeading())
        return entry.join ? new QBJoinSeparatorTableCellView(entry.join) : nullptr;
    if (!entry.condition)
        return nullptr;

    QBConditionTableCellView* cell = _editor.makeCell(*entry.condition);
    // The rows are collected by join and not laid out as one chain, so the controls that depend on
    // a place in a chain are turned off.
    cell->setHasAddButton(false);
    cell->setHasAddBracketButton(false);
    cell->setHasLogicGateTextField(false);
    return cell;
}

bool QBFieldConditionPanelViewController::shouldSelectRow(int row) const
{
    // Headings have no condition and so cannot be selected.
    return componentAtRow(row);
}

void QBFieldConditionPanelViewController::fillContextMenu(QMenu& menu)
{
    const bool hasCondition = componentAtRow(selectedRow());
    addCommand(menu, "Toggle Negator", hasCondition, [this] { ibToggleNegator(selectedRow()); });
    menu.addSeparator();
    addCommand(menu, "Remove", hasCondition, [this] { removeSelectedRows(); });
}

void QBFieldConditionPanelViewController::hideEvent(QHideEvent*)
{
    // Gives the highlight back to the link, which is still selected in the diagram.
    if (_hasAnnouncedFocus)
        announceFocus([this](int row) { return componentAtRow(row) == _clickedCondition.get(); });
}

void QBFieldConditionPanelViewController::announceFocus(const std::function<bool(int)>& isFocused)
{
    _hasAnnouncedFocus = true;
    // Every comparison gets its own notice, with 1 or 0, so that an earlier highlight is also
    // taken back. The payload exists only until the end of its round, so a receiver must not keep
    // the pointer.
    for (int row = 0; engine() && row < numberOfRows(); ++row) {
        if (!componentAtRowAs<SQLCompareConditionComponent>(row))
            continue;
        const PropertyMap payload{{"sender", QBVariant(static_cast<const void*>(this))},
                                  {"component", QBVariant(static_cast<const void*>(componentAtRow(row)))},
                                  {"focused", QBVariant(isFocused(row) ? 1 : 0)}};
        engine()->notifyChange(ComponentFocusChangedNotification, &payload);
    }
}

void QBFieldConditionPanelViewController::removeRow(const Rows& rows)
{
    // One edit spans all the rows. Notices are ignored until it ends, so _conditionList keeps its
    // length and the row numbers stay valid while conditions disappear.
    performEdit([&] {
        for (const int row : rows) {
            // Set up anew for each row, because the removal before it may have changed the same
            // join.
            QBComponentsListLayout layout;
            layout.setupLayout(_conditionList[row].join);
            if (auto* item = componentAtRow(row) ? layout.layoutItemOf(componentAtRow(row)) : nullptr)
                layout.removeItems(engine(), From, this, {item});
        }
    });
    // Reads the first row, so `rows` must not be empty.
    selectRow(rows.front());
}

void QBFieldConditionPanelViewController::convertCondition(SQLAbstractConditionComponent& condition,
                                                           const ConditionConversion& conversion)
{
    const int row = rowOfComponent(&condition);
    if (row < 0)
        return;
    QBComponentsListLayout layout;
    layout.setupLayout(_conditionList[row].join);
    performEdit([&] {
        layout.convertItemCondition(engine(), From, this, layout.layoutItemOf(&condition), [&](ConditionSlot old) {
            ConditionSlot converted = conversion(std::move(old));
            // The old condition is handed over to the conversion, so the entry is pointed at its
            // successor right away. Otherwise its reference could expire, and the refresh after
            // the edit would drop the row.
            _conditionList[row].condition = converted.get();
            return converted;
        });
    });
    selectRow(row);
}

RelatedComponents
QBFieldConditionPanelViewController::relatedComponentsOf(const SQLAbstractColumnComponent* value) const
{
    SQLAbstractSourceComponent* source = sourceOf(value);
    // A field that has a source is limited to that one source, as a list of length one. Any other
    // value gets the two sources of the clicked link.
    return source ? RelatedComponents(std::in_place, 1, source) : _relatedComponents;
}

} // namespace QB
