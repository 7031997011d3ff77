/*
 * Keeps a table of rows, its invalid marks and its focus notices in step with the clause being
 * edited. Everything passes through `refreshUI`, which checks the marks, has the subclass read its
 * rows, makes the cells anew and announces the invalid count. `viewForRow` completes each cell
 * with its marks and connects the shared parts to the functions a subclass overrides. Notices from
 * the engine and the window lead back to `refreshUI`, and `_isRefreshing` keeps it from running
 * inside itself.
 */
#include "editors/panels/QBListPanel.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBButton.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBTableView.h"
#include "controls/Widgets.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/conditions/SQLAbstractConditionComponent.h"
#include "editors/cells/QBConditionTableCellView.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace QB {

using Place = InvalidMarks::Place;

QBListPanel::QBListPanel(QWidget* parent) : QBClausePanel(parent), _tableView(new QBTableView)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(_tableView, 1);
    _tableView->setDelegate(this);
    setFocusProxy(_tableView);
    connect(_tableView, &QBTableView::selectionDidChange, this, &QBListPanel::announceFocus);
}

QBListPanel::~QBListPanel()
{
    // The table outlives the part of the panel that answers it.
    _tableView->setDelegate(nullptr);
}

void QBListPanel::showEvent(QShowEvent* event)
{
    QBClausePanel::showEvent(event);
    // A selection made while the panel was hidden has not been announced, as `announceFocus`
    // returns early then.
    announceFocus();
}

// With rows 2 and 5 selected, the first notice names the component of row 2 with `exclusive` 1,
// and the second that of row 5 with 0. Rows without a component are skipped and do not use up the
// first place. If none is left, one notice with `focused` 0 and no component clears the focus.
// Selection changes caused by a refresh are not announced.
void QBListPanel::announceFocus()
{
    if (!engine() || !isVisible() || _isRefreshing)
        return;
    // The first notice takes the place of what was focused before, whoever focused it.
    bool isFirst = true;
    for (const int row : selectedRows()) {
        if (AbstractQueryComponent* component = componentAtRow(row)) {
            const PropertyMap payload{
                {"sender", this}, {"component", component}, {"focused", 1}, {"exclusive", int{isFirst}}};
            engine()->notifyChange(ComponentFocusChangedNotification, &payload);
            isFirst = false;
        }
    }
    if (isFirst) {
        const PropertyMap payload{{"sender", this}, {"focused", 0}, {"exclusive", 1}};
        engine()->notifyChange(ComponentFocusChangedNotification, &payload);
    }
}

void QBListPanel::panelDidResignActiveTab()
{
    if (!_marks.hasExclusions())
        return;
    _marks.clearExclusions();
    refreshUI(false);
}

void QBListPanel::removeSelectedRows()
{
    // `removeRow` expects at least one row.
    if (const Rows rows = selectedRows(); !rows.empty())
        removeRow(rows);
}

int QBListPanel::rowOfComponent(const AbstractQueryComponent* component) const
{
    // Null must not be searched for: placeholders answer null as well and would match. Where a
    // component has two rows, as a bracket does, the upper one is found.
    for (int row = 0; component && row < numberOfRows(); ++row) {
        if (componentAtRow(row) == component)
            return row;
    }
    return -1;
}

int QBListPanel::selectedRow() const
{
    return _tableView->selectedRow();
}

QBListPanel::Rows QBListPanel::selectedRows() const
{
    return _tableView->selectedRowIndexes();
}

void QBListPanel::selectRow(int row)
{
    // Asking for row 5 of 3 rows selects row 2. An empty list gives -1, which changes nothing.
    _tableView->selectRowAtIndex(std::min(row, numberOfRows() - 1));
}

void QBListPanel::ibToggleNegator(int row)
{
    if (auto* condition = componentAtRowAs<SQLAbstractConditionComponent>(row)) {
        modifyClause([&] { condition->isNegated = !condition->isNegated; });
        // The edit has made the cells anew, so the row is selected again afterwards.
        selectRow(row);
    }
}

QAction* QBListPanel::addCommand(QMenu& menu, const char* title, bool enabled, Action action)
{
    QAction* command = menu.addAction(localizedText(title));
    command->setEnabled(enabled);
    connect(command, &QAction::triggered, this, guarded(std::move(action)));
    return command;
}

void QBListPanel::excludeInvalid(const AbstractQueryComponent& component, Place::Side side)
{
    // The place is kept by instance id, so a component that is deleted later leaves no dangling
    // pointer here.
    _marks.exclude({component.instanceId(), side});
}

void QBListPanel::engineDidSet()
{
    QBClausePanel::engineDidSet();
    _tableView->setAccessibleName(title());

    const auto fieldsArrived = [this](const Notification&) {
        // Notices may come from another thread and in quick succession. The first sets the flag
        // and queues a check; ten more before the main thread gets to it add nothing.
        if (_isCheckingArrivals.exchange(true))
            return;
        runOnMainThread([this] {
            // The flag is cleared before the check, so that fields arriving while it runs queue
            // another one.
            _isCheckingArrivals = false;
            fieldsDidArrive();
        });
    };
    observeEngine(IdentifierCandidateChildrenUpdateDidEndNotification, fieldsArrived);
    observeEngine(ComponentIdentifierDidUpdateNotification, fieldsArrived);

    // At Build the marks that were held back become visible too.
    observeWindow(QBWindowReadyToBuildNotification, [this](const Notification&) {
        _marks.clearExclusions();
        refreshUI(true);
    });
    observeWindow(QBExcludeInvalidElementDidRequestNotification, [this](const Notification& request) {
        if (const auto* place = static_cast<const Place*>(request.pointer(QBExcludeInvalidElementDidRequestKey))) {
            _marks.exclude(*place);
            refreshUI(false);
        }
    });
}

void QBListPanel::refreshUI(bool rebuild)
{
    // A check may announce that it has let go of a reference, and the notice may come back at once.
    if (_isRefreshing)
        return;
    const QScopedValueRollback refreshing(_isRefreshing, true);

    // The marks come first because `viewForRow` reads them while `reloadTable` makes the cells.
    checkInvalidComponents();
    // While rows are held, marks and count are still brought up to date; only the rows and their
    // cells wait. The flag tells `popoverDidClose` that it has to catch up.
    _hasHeldRows = _holdsRowsUnderPopover && isShowingPopup();
    if (!_hasHeldRows) {
        updateRows(rebuild);
        reloadTable();
    }
    announceInvalidCount();
}

bool QBListPanel::prepareToApply(const AbstractQueryComponent* target)
{
    // Notices of what has happened under the popover may still be on their way.
    refreshUI(_hasHeldRows);
    return !target || rowOfComponent(target) >= 0;
}

void QBListPanel::popoverDidClose()
{
    if (_hasHeldRows)
        refreshUI(true);
}

// The click handlers keep the row number, not the component. That works because `refreshUI` never
// reads the rows without making all cells anew, so a cell and its number stay in step.
QWidget* QBListPanel::viewForRow(int row)
{
    QBBaseTableCellView* cell = statement() ? cellForRow(row) : nullptr;
    if (!cell)
        return nullptr;

    // Each component has a left and a right place for marks, and only condition cells show the
    // right one. A cell without a component shows the statement's mark if it stands at level 0; a
    // placeholder further in shows none.
    if (const AbstractQueryComponent* component = cell->component()) {
        cell->setInvalidReason(_marks.reasonAt({component->instanceId(), Place::Left}));
        if (auto* condition = dynamic_cast<QBConditionTableCellView*>(cell))
            condition->setRightInvalidReason(_marks.reasonAt({component->instanceId(), Place::Right}));
    } else if (cell->indentLevel() == 0) {
        // The statement stands for what an empty list is written as.
        cell->setInvalidReason(_marks.reasonAt({statement()->instanceId(), Place::Left}));
    }
    onClick(cell->addButton(), [this, row, cell] { ibAdd(row, cell->addButton()); });
    onClick(cell->addBracketButton(), [this, row, cell] { ibAddBracket(row, cell->addBracketButton()); });
    onClick(cell->deleteButton(), [this, row] { removeRow({row}); });
    onClick(cell->aliasTextField(), [this, row, cell] { ibEditAlias(row, cell->aliasTextField()); });
    onClick(cell->negateTextField(), [this, row] { ibToggleNegator(row); });
    onClick(cell->logicGateTextField(), [this, row] { ibToggleLogicalOperator(row); });
    cell->orderTabStops();
    return cell;
}

// Both keys count as handled even when editing is not possible. The rows come from
// `removeSelectedRows`, so a subclass that overrides it decides for the keys as well.
bool QBListPanel::keyDown(const QKeyEvent& event, const Rows&)
{
    if (event.key() != Qt::Key_Delete && event.key() != Qt::Key_Backspace)
        return false;
    if (canEdit())
        removeSelectedRows();
    return true;
}

void QBListPanel::observeWindow(std::string_view name, NotificationCenter::Observer observer)
{
    // A panel inside a popover has its engine before it has a window.
    observe(name, nullptr, [this, observer = std::move(observer)](const Notification& notification) {
        if (notification.object == window())
            observer(notification);
    });
}

void QBListPanel::checkInvalidComponents()
{
    // Without a statement the earlier marks are dropped rather than kept.
    _marks.setFound(statement() ? findInvalidComponents() : InvalidMarks::Found());
}

// Skips the check while further requests are waiting, as a later arrival brings it here again, and
// during an edit, which is followed by its own refresh. Otherwise the cells are made anew only if
// the marks have changed.
void QBListPanel::fieldsDidArrive()
{
    // The arrival of the last table that a walk reads checks them all.
    if (engine() && engine()->hasIdentifierCandidateRequestsAhead())
        return;
    if (isModifying())
        return;
    // Tables load one by one while the user works, and new cells would swallow a click that is under way.
    const InvalidMarks::Found shown = _marks.found();
    checkInvalidComponents();
    if (_marks.found() != shown)
        refreshUI(false);
}

void QBListPanel::announceInvalidCount()
{
    if (engine())
        postNotification(QBInvalidElementCountDidChangeNotification, engine()->identifier());
}

// Row, component and tab stop are noted before `reloadData` replaces the cells. If the focus is in
// the second stop of row 4, `stop` is 1, and the second stop of the new row 4 receives it. That
// happens only if the row still holds the same component; the old pointer is compared, never
// followed. With fewer stops than before, `value` gives null and the focus is not set.
void QBListPanel::reloadTable()
{
    // The cells are made anew, and whoever works by keyboard should stay at the same text of the same row.
    QWidget* focused = window()->focusWidget();
    const int row = focused ? _tableView->rowForView(focused) : -1;
    const auto* cell = static_cast<const QBBaseTableCellView*>(_tableView->viewAtRow(row));
    const AbstractQueryComponent* component = cell ? cell->component() : nullptr;
    const qsizetype stop = component ? tabStopsIn(_tableView->viewAtRow(row)).indexOf(focused) : -1;

    _tableView->reloadData();

    if (component && componentAtRow(row) == component) {
        if (QWidget* successor = tabStopsIn(_tableView->viewAtRow(row)).value(stop))
            successor->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace QB
