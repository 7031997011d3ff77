/*
 * Shows the parts of a FROM clause as rows and turns clicks, menu commands and picked values into
 * edits of the query. Something new is chosen in a picker opened by addComponent or
 * addBracketComponent, then handed to addPickedSource or addBracket, and both end in place, which
 * puts it into the layout. Most editors of an existing row go through editRow, which runs the
 * change inside performEdit and selects the row again. The counts that findInvalidComponents
 * stores are read when the join cells are made.
 */
#include "editors/panels/QBSourceSelectionPanelViewController.h"

#include "controls/QBClickableTextField.h"
#include "controls/QBTableView.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/SourceEdits.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/cells/QBAnyExpressionTableCellView.h"
#include "editors/cells/QBIdentifierSourceTableCellView.h"
#include "editors/cells/QBSubqueryTableCellView.h"
#include "editors/panels/FromEditors.h"
#include "editors/panels/FromEdits.h"
#include "editors/panels/QBConditionPickerPanelViewController.h"
#include "editors/pickers/QBColumnSelectionTextView.h"
#include "editors/pickers/QBColumnSelectionView.h"
#include "editors/pickers/QBJoinSelectionView.h"

#include <QMenu>

#include <algorithm>

namespace QB {

namespace {

using Table = SQLIdentifierSourceComponent;
using Expression = SQLAnyExpressionSourceComponent;
using Subquery = SQLSubquerySourceComponent;

constexpr auto From = TopLevelQueryComponentElementFrom;

/// With no type chosen this is a custom join, which is marked until it has one.
std::unique_ptr<SQLJoinSourceNodeComponent> makeJoin(const QBJoinSelectionView& picker)
{
    auto join = std::make_unique<SQLJoinSourceNodeComponent>(picker.selectedJoinType());
    // Only a custom join takes over the text from the picker; the other types are defined by
    // joinType alone.
    if (join->joinType == JoinTypeCustom)
        join->operatorText = picker.customJoinValue();
    return join;
}

} // namespace

QBSourceSelectionPanelViewController::QBSourceSelectionPanelViewController(QWidget* parent)
    : QBLayoutListPanel({.emptyHint = "Click \"+\" to add table", .hasBrackets = true}, parent)
{
    setHoldsRowsUnderPopover(true);
}

// Rows

QBBaseTableCellView* QBSourceSelectionPanelViewController::cellForComponent(AbstractQueryComponent* component, int row)
{
    // The handlers keep the row number and not the component, which is looked up again at the time
    // of the click.
    const auto editsValue = [&](QBClickableTextField* text) {
        onClick(text, [this, row, text] { ibEditValue(row, text); });
    };
    if (auto* table = dynamic_cast<Table*>(component)) {
        auto* cell = new QBIdentifierSourceTableCellView(table, ComponentTexts(*engine()));
        editsValue(cell->identifierTextField());
        return cell;
    }
    if (auto* expression = dynamic_cast<Expression*>(component)) {
        auto* cell = new QBAnyExpressionTableCellView(expression);
        editsValue(cell->valueTextField());
        return cell;
    }
    if (auto* subquery = dynamic_cast<Subquery*>(component)) {
        auto* cell = new QBSubqueryTableCellView(subquery, ComponentTexts(*engine()));
        onClick(cell->valueTextField(), [this, row] { ibOpenSubquery(row); });
        return cell;
    }
    auto* join = dynamic_cast<Join*>(component);
    // A component that is neither one of the three sources above nor a join gets no cell.
    return join ? cellForJoin(join, row) : nullptr;
}

QBJoinTableCellView* QBSourceSelectionPanelViewController::cellForJoin(Join* join, int row)
{
    auto* cell = new QBJoinTableCellView(join, ComponentTexts(*engine()));
    // A join without an entry gets an empty one here, so its cell is given no reasons.
    cell->setInvalidReasons(_invalidJoinConditions[join->instanceId()]);
    onClick(cell->joinTextField(), [this, row, cell] { ibEditJoinType(row, cell->joinTextField()); });
    onClick(cell->conditionTextField(), [this, row, cell] { ibEditJoinCondition(row, cell->conditionTextField()); });
    return cell;
}

// Boils the invalid operands of each join down to a count for each reason: two operands that fail
// for the same reason give 2. The map is replaced as a whole, so a join that has become valid
// loses its old reasons. Cells made before this call still show the earlier counts.
InvalidMarks::Found QBSourceSelectionPanelViewController::findInvalidComponents()
{
    Tools::Validation::InvalidOperandsByJoin byJoin;
    InvalidMarks::Found found = Tools::Validation::invalidateFromComponents(engine(), this, &byJoin);
    decltype(_invalidJoinConditions) counts;
    for (const auto& [join, operands] : byJoin) {
        for (const auto& [operand, reason] : operands)
            ++counts[join][reason];
    }
    _invalidJoinConditions = std::move(counts);
    return found;
}

void QBSourceSelectionPanelViewController::fillContextMenu(QMenu& menu)
{
    const int row = selectedRow();
    // With several rows selected the item is null, which turns off both insert commands and leaves
    // out the conversion of a join.
    const Item* item = selectedRows().size() == 1 ? itemAtRow(row) : nullptr;
    const bool canInsert = item && !item->partner;

    addCommand(menu, "Insert", canInsert, [this, item] { addComponent({item, true}, selectedCell()); });
    addCommand(menu, "Insert Bracket", canInsert, [this, item] { addBracketComponent({item, true}, selectedCell()); });
    addCommand(menu, "Remove", canRemoveSelectedRows(), [this] { removeSelectedRows(); });
    menu.addSeparator();
    addCommand(menu, "Edit SQL", componentAtRowAs<Subquery>(row), [this] { ibEditSubquerySQL(); });
    addCommand(menu, "Convert to Subquery", componentAtRowAs<Expression>(row), [this] { ibConvertToSubquery(); });
    menu.addSeparator();
    if (const Join* join = item ? componentAtRowAs<Join>(row) : nullptr) {
        QAction* convert = addCommand(menu, "Clear and Convert to %s Clause", true, [this] { ibConvertUsingOn(); });
        // The command names the form that the join would change to, so a join with USING offers
        // ON.
        convert->setText(convert->text().replace("%s", join->isUsingMode() ? "ON" : "USING"));
        menu.addSeparator();
    }
    addGroupingCommands(menu);
}

// Adding and removing

bool QBSourceSelectionPanelViewController::shouldShowJoinPanel(Target target) const
{
    // A placeholder is filled without asking for a join.
    if (target.item->placeholder)
        return false;
    const Item* above = itemAtRow(componentLayout().rowOfLayoutItem(target.item) - 1);
    // Something added at the end needs a join. Something inserted needs one only if the row above
    // is at the same level or deeper, because then a source comes before it. If the item has level
    // 2 and the row above level 1, the new source becomes the first in its bracket and gets no
    // join.
    return !target.isInsert || (above && above->level >= target.item->level);
}

// Opens a picker for a new source, with a choice of join where one is needed. Both branches set
// sources, so that the check in accepts reaches the source view whichever picker is shown.
void QBSourceSelectionPanelViewController::addComponent(Target target, QWidget* anchor)
{
    // The item comes straight from itemAtRow and may be null.
    if (!target.item)
        return;
    PopoverEdit edit;
    edit.anchor = anchor;
    QBColumnSelectionView* sources = nullptr;
    if (shouldShowJoinPanel(target)) {
        auto* picker = new QBJoinSelectionView(engine(), obtainAllExtraSchemas());
        FromEditors::limitToServer(*picker, *engine());
        edit.editor = picker;
        sources = picker->columnView();
        // The join is made only when the edit is applied, so it has the type that was chosen last.
        edit.apply = [=, this] { addPickedSource(target, picker->columnView()->pickedSource(), makeJoin(*picker)); };
    } else {
        sources = new QBColumnSelectionView(engine(), {PickerContents::Sources, obtainAllExtraSchemas()});
        edit.editor = sources;
        edit.apply = [=, this] { addPickedSource(target, sources->pickedSource(), nullptr); };
    }
    // A typed statement that is refused stays in the picker, with what refuses it selected.
    edit.accepts = [this, sources] {
        // This is a trial run: the source made from the typed text is thrown away, and
        // addPickedSource makes it again. Only a failure that comes with a message keeps the
        // picker open; a picked table passes at once.
        const auto picked = sources->pickedSource();
        const auto* typed = dynamic_cast<const Expression*>(picked.get());
        std::string refusal;
        QBRange place;
        if (!typed || FromEdits::makeSourceFromText(*engine(), typed->expression, &refusal, &place) || refusal.empty())
            return true;
        sources->customTextView()->selectBytes(place.start, place.length);
        Callback::showError(refusal);
        return false;
    };
    openEditor(std::move(edit));
}

// Where no join is needed there is nothing to ask, so the bracket is placed at once without a
// popover.
void QBSourceSelectionPanelViewController::addBracketComponent(Target target, QWidget* anchor)
{
    if (!target.item)
        return;
    if (!shouldShowJoinPanel(target)) {
        addBracket(target, nullptr);
        return;
    }
    auto* picker = new QBJoinSelectionView;
    FromEditors::limitToServer(*picker, *engine());

    PopoverEdit edit;
    edit.editor = picker;
    edit.anchor = anchor;
    // Reports a change only once a join has been picked.
    edit.isChanged = [picker] { return picker->pickedJoin().has_value(); };
    edit.apply = [=, this] { addBracket(target, makeJoin(*picker)); };
    openEditor(std::move(edit));
}

// Brings a picked source into the query, together with its join if there is one. Everything that
// changes the query happens in a single performEdit; checks that can end the method come before
// it, so a failed pick leaves the query as it was.
void QBSourceSelectionPanelViewController::addPickedSource(Target target, SourcePtr picked, JoinPtr join)
{
    std::string refusal;
    // Typed text is not placed as it stands: makeSourceFromText decides what kind of source it
    // becomes, and may return null.
    if (const auto* typed = dynamic_cast<Expression*>(picked.get()))
        picked = FromEdits::makeSourceFromText(*engine(), typed->expression, &refusal);
    // The message is shown even if a source came back. Only a null source stops the edit.
    if (!refusal.empty())
        Callback::showError(refusal);
    if (!picked)
        return;
    // An alias that the table already has is kept; only a table without one is given a free alias.
    if (auto* table = dynamic_cast<Table*>(picked.get()); table && table->alias.empty())
        table->alias = Tools::SQL::freeAliasFor(engine(), *table);

    // Taken before place moves the source away and leaves picked empty. It also shows later
    // whether the source still exists.
    const WeakRef source = picked.get();
    // Asked now because the join is moved away by place, before the answer is used.
    const bool takesForeignKeys = join && join->isConditionsAvailable();
    performEdit([&] {
        // Has to run before the move below, after which picked is null.
        if (dynamic_cast<Subquery*>(picked.get()))
            excludeInvalid(*picked);
        place(target, std::move(picked), std::move(join));
        // Foreign keys can link the table only once it stands in the clause beside its join, so
        // this follows place.
        if (auto* table = dynamic_cast<Table*>(source.get()); table && takesForeignKeys)
            Tools::SQL::makeJoinLinkByForeignKeyIfNecessary(engine(), this, table);
        FromEdits::fetchFields(*engine(), source);
    });
    selectComponent(source);
}

void QBSourceSelectionPanelViewController::addBracket(Target target, JoinPtr join)
{
    auto bracket = std::make_unique<SQLBracketedSourceNodeComponent>();
    const WeakRef added = bracket.get();
    performEdit([&] { place(target, std::move(bracket), std::move(join)); });
    // Selects the row below the opening one, so that the next step can go on inside the bracket: a
    // bracket at row 3 selects row 4. If the bracket did not survive the edit, the selection is
    // left alone.
    if (added)
        selectRow(rowOfComponent(added) + 1);
}

// Puts a source into the layout, in front of the target's row or at the end. A null join means
// that the source goes in without one.
void QBSourceSelectionPanelViewController::place(Target target, SourcePtr source, JoinPtr join)
{
    // A target whose row has gone meanwhile is behind the last row, where the user's choice is not lost.
    QBComponentsListLayout& rows = componentLayout();
    // The row is looked up only now, because rows may have moved while the picker was open.
    const int row = rows.rowOfLayoutItem(target.item);
    if (target.isInsert)
        rows.insertItem(engine(), From, this, std::move(source), row, std::move(join));
    else
        rows.addItem(engine(), From, this, std::move(source), row, std::move(join));
}

void QBSourceSelectionPanelViewController::removeSelectedRows()
{
    // A negative row means that nothing is selected.
    if (selectedRow() >= 0)
        removeRow({selectedRow()});
}

void QBSourceSelectionPanelViewController::removeRow(const Rows& rows)
{
    // The list must not be empty.
    const int row = rows.front();
    if (Join* join = componentAtRowAs<Join>(row)) {
        performEdit([&] { Tools::SQL::removeJoins(engine(), this, {{join, nullptr}}); });
        // The comma takes the place of the join, so the row is still there to be selected.
        selectRow(row);
    } else {
        QBLayoutListPanel::removeRow({row});
    }
}

// Editing a row

void QBSourceSelectionPanelViewController::editRow(PopoverEdit edit, QWidget* anchor)
{
    edit.anchor = anchor;
    // The capture copies the editor's own apply before the assignment replaces it, so the new
    // function calls the old one and not itself.
    edit.apply = [this, apply = edit.apply, target = edit.target] {
        // The row has to be found before the edit, because the target may be gone afterwards. When
        // changeSource puts a new object in place of a table, the row number still leads to it.
        const int row = rowOfComponent(target);
        performEdit(apply);
        selectRow(row);
    };
    openEditor(std::move(edit));
}

// Serves both the name of a table and the text of an expression. The picker starts with the
// present source, and the result goes to changeSource, which runs inside the performEdit of
// editRow.
void QBSourceSelectionPanelViewController::ibEditValue(int row, QWidget* anchor)
{
    auto* source = componentAtRowAs<SQLAbstractSourceComponent>(row);
    if (!source)
        return;
    auto* picker = new QBColumnSelectionView(engine(), {PickerContents::Sources, obtainAllExtraSchemas()});
    picker->presetWithComponent(source);

    PopoverEdit edit;
    edit.editor = picker;
    edit.target = source;
    // Counts as changed only while the picker has a source to give, which changeSource then takes
    // over.
    edit.isChanged = [picker] { return picker->pickedSource() != nullptr; };
    edit.apply = [=, this] { changeSource(*source, picker->pickedSource()); };
    editRow(std::move(edit), anchor);
}

void QBSourceSelectionPanelViewController::changeSource(SQLAbstractSourceComponent& source, SourcePtr picked)
{
    // A source that keeps its kind stays the same object, and so keeps its place in the diagram.
    WeakRef changed = &source;
    auto* expression = dynamic_cast<Expression*>(&source);
    // A picked table renames any source that is not an expression, and typed text goes into a
    // source that already is one. A change of kind, such as from a table to typed text, falls
    // through to the replacement.
    if (const auto* table = dynamic_cast<Table*>(picked.get()); table && !expression) {
        Tools::SQL::renameSourceComponent(engine(), this, &source, {.path = table->path, .name = table->name});
    } else if (const auto* typed = dynamic_cast<Expression*>(picked.get()); typed && expression) {
        FromEdits::modify(*engine(), this,
                          [&] { FromEdits::setExpressionText(*engine(), *expression, typed->expression); });
    } else {
        // Set before the move, which leaves picked empty; from here on the reference means the new
        // source.
        changed = picked.get();
        FromEdits::replaceSource(*engine(), this, source, std::move(picked));
    }

    // Read from the reference and not from source, which may have been destroyed by the
    // replacement.
    AbstractQueryComponent* component = changed.get();
    const PropertyMap payload{{ComponentIdentifierNotificationKeyComponent, component}};
    engine()->notifyChange(ComponentIdentifierUpdatedNotification, &payload);
    // The source may now name something else, so its fields are fetched anew.
    FromEdits::fetchFields(*engine(), changed);
}

void QBSourceSelectionPanelViewController::ibEditAlias(int row, QWidget* anchor)
{
    // A row without a source, such as a join, opens no editor.
    if (auto* source = componentAtRowAs<SQLAbstractSourceComponent>(row))
        editRow(FromEditors::alias(*engine(), this, *source), anchor);
}

void QBSourceSelectionPanelViewController::ibEditJoinType(int row, QWidget* anchor)
{
    if (Join* join = componentAtRowAs<Join>(row))
        editRow(FromEditors::joinType(*engine(), this, *join, FromEditors::CommaJoin::Offered), anchor);
}

void QBSourceSelectionPanelViewController::ibEditJoinCondition(int row, QWidget* anchor)
{
    Join* join = componentAtRowAs<Join>(row);
    if (!join)
        return;
    // USING holds a list of columns and ON a condition, so each form has its own editor.
    if (join->isUsingMode()) {
        editRow(FromEditors::usingList(*engine(), this, *join), anchor);
        return;
    }
    // The condition picker works on the join itself, which is why this edit has no apply and does
    // not pass through editRow.
    auto* picker = new QBConditionPickerPanelViewController(*join);
    picker->setEngine(engine());

    PopoverEdit edit;
    edit.editor = picker;
    edit.anchor = anchor;
    // The join may be gone by the time the editor finishes, so a weak reference is kept instead of
    // the pointer.
    edit.finish = [this, edited = WeakRef(join)] { selectComponent(edited); };
    openEditor(std::move(edit));
}

void QBSourceSelectionPanelViewController::ibOpenSubquery(int row)
{
    if (auto* subquery = componentAtRowAs<Subquery>(row))
        performEdit([&] { FromEdits::openSubqueryLayer(*engine(), this, *subquery); });
}

void QBSourceSelectionPanelViewController::ibConvertUsingOn()
{
    if (Join* join = componentAtRowAs<Join>(selectedRow())) {
        modifyClause([join] {
            join->usingMode = !join->usingMode;
            // A list of columns cannot serve as an ON condition, nor the other way round, so the
            // old content goes with the old form.
            join->conditions.reset();
        });
    }
}

void QBSourceSelectionPanelViewController::ibEditSubquerySQL()
{
    if (auto* subquery = componentAtRowAs<Subquery>(selectedRow()))
        editRow(FromEditors::subquerySQL(*engine(), this, *subquery), selectedCell());
}

void QBSourceSelectionPanelViewController::ibConvertToSubquery()
{
    auto* expression = componentAtRowAs<Expression>(selectedRow());
    if (!expression)
        return;
    std::string message;
    // Text that cannot be parsed as a subquery leaves the query untouched and shows the message
    // instead.
    if (auto subquery = FromEdits::parseSubquery(*engine(), expression->expression, &message))
        performEdit([&] { FromEdits::replaceSource(*engine(), this, *expression, std::move(subquery)); });
    else
        Callback::showError(message);
}

// Serves as the anchor for editors opened from the context menu, where no field was clicked.
QWidget* QBSourceSelectionPanelViewController::selectedCell() const
{
    return tableView()->viewAtRow(selectedRow());
}

// Gives the pickers the schemas to list after the current one. The order is that of first use,
// without repeats: for tables in a, b and a again, with b as the current schema, the result is
// just a. Tables without a schema name add nothing.
std::vector<std::string> QBSourceSelectionPanelViewController::obtainAllExtraSchemas() const
{
    std::vector<std::string> schemas;
    for (const Table* table : Tools::obtainItemSourceComponents<Table>(statement()->from.root.get())) {
        const std::string schema = table->schemaName();
        if (!schema.empty() && schema != engine()->currentSchema() && std::ranges::count(schemas, schema) == 0)
            schemas.push_back(schema);
    }
    return schemas;
}

} // namespace QB
