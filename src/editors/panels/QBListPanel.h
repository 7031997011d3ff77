// A clause panel that is a list of rows: keeps its table, its selection and its invalid marks in step with the query,
// and connects the parts that all cells share. What the rows are is left to a subclass.

#pragma once

#include "controls/QBTableViewDelegate.h"
#include "editors/panels/InvalidMarks.h"
#include "editors/panels/QBClausePanel.h"

#include <atomic>

namespace QB {

class QBBaseTableCellView;
class QBTableView;

/// The rows and marks are read again from the model when the engine is set, after each edit, on each notice about a
/// related clause and when the layer changes; the marks also when fields arrive, and at Build.
/// An edit selects its row itself, once `performEdit` has returned.
class QBListPanel : public QBClausePanel, protected QBTableViewDelegate {
    Q_OBJECT

public:
    QBTableView* tableView() const { return _tableView; }

    bool hasInvalidComponents() const override { return _marks.any(); }

    /// Shows the marks that were held back.
    void panelDidResignActiveTab() override;

protected:
    using Rows = std::vector<int>;

    explicit QBListPanel(QWidget* parent = nullptr);
    ~QBListPanel() override;

    // What a subclass supplies, besides `numberOfRows` and `fillContextMenu`. `statement()` may be null in the first.

    /// Reads the rows from the model. `rebuild` is false when the change was this panel's own.
    virtual void updateRows(bool rebuild) = 0;

    /// Null for a placeholder, for a row outside the list and for a component that is gone.
    virtual AbstractQueryComponent* componentAtRow(int row) const = 0;

    /// A new cell with its own texts connected, or null. The panel adds the marks and connects the shared parts.
    virtual QBBaseTableCellView* cellForRow(int row) = 0;

    /// Called only while there is a statement, and never while rows are made or painted.
    virtual InvalidMarks::Found findInvalidComponents() = 0;

    /// For the delete button of a row; the rows are in ascending order and there is at least one.
    virtual void removeRow(const Rows& rows) = 0;

    /// For the other shared parts. `anchor` is the part that was clicked.
    virtual void ibAdd(int /*row*/, QWidget* /*anchor*/) {}
    virtual void ibAddBracket(int /*row*/, QWidget* /*anchor*/) {}
    virtual void ibEditAlias(int /*row*/, QWidget* /*anchor*/) {}
    virtual void ibToggleLogicalOperator(int /*row*/) {}

    /// For the Remove command and the Delete keys.
    virtual void removeSelectedRows();

    // What a subclass uses.

    template <class Kind>
    Kind* componentAtRowAs(int row) const
    {
        return dynamic_cast<Kind*>(componentAtRow(row));
    }

    /// The first row of a component; -1 if it has none.
    int rowOfComponent(const AbstractQueryComponent* component) const;

    int selectedRow() const;
    Rows selectedRows() const;

    /// Selects that row alone, or the last one if the list is shorter. A negative row changes nothing.
    void selectRow(int row);
    void selectComponent(const AbstractQueryComponent* component) { selectRow(rowOfComponent(component)); }

    /// Does nothing in a row that holds no condition.
    void ibToggleNegator(int row);

    /// Adds a guarded command with the user's text for `title`.
    QAction* addCommand(QMenu& menu, const char* title, bool enabled, Action action);

    /// Holds a mark back until Build, or until another tab is chosen. To be called inside the edit that adds the row.
    void excludeInvalid(const AbstractQueryComponent& component,
                        InvalidMarks::Place::Side side = InvalidMarks::Place::Left);

    /// Leaves the rows as they are while a popover of this panel is open, and reads them again when it has closed.
    void setHoldsRowsUnderPopover(bool holds) { _holdsRowsUnderPopover = holds; }

    void engineDidSet() override;
    void refreshUI(bool rebuild) override;
    bool prepareToApply(const AbstractQueryComponent* target) override;
    void popoverDidClose() override;

    QWidget* viewForRow(int row) override;
    bool keyDown(const QKeyEvent& event, const Rows& selectedRows) override;

    void showEvent(QShowEvent* event) override;

private:
    /// The preview shows where the selected rows stand in the text: the clause that is being edited.
    void announceFocus();
    void observeWindow(std::string_view name, NotificationCenter::Observer observer);
    void checkInvalidComponents();
    /// Tables that are read one after the other are checked together once the last has arrived.
    void fieldsDidArrive();
    void announceInvalidCount();
    void reloadTable();

    QBTableView* _tableView;
    InvalidMarks _marks;
    bool _holdsRowsUnderPopover = false;
    bool _hasHeldRows = false;
    bool _isRefreshing = false;
    /// Fields that arrive while a check for earlier ones waits are checked with them.
    std::atomic<bool> _isCheckingArrivals = false;
};

} // namespace QB
