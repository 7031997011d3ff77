// The FROM tab: the sources, the joins between them and their brackets as rows, and every edit that starts at one.

#pragma once

#include "editors/cells/QBJoinTableCellView.h"
#include "editors/panels/QBLayoutListPanel.h"

namespace QB {

class QBSourceSelectionPanelViewController final : public QBLayoutListPanel {
    Q_OBJECT

public:
    explicit QBSourceSelectionPanelViewController(QWidget* parent = nullptr);

private:
    using Join = SQLJoinSourceNodeComponent;
    using JoinPtr = QBComponentsListLayout::JoinPtr;
    using SourcePtr = std::unique_ptr<SQLAbstractSourceComponent>;

    /// Where something new goes.
    struct Target {
        const Item* item;
        bool isInsert; ///< in front of the item's row; else at the end of its bracket or of the clause
    };

    QBBaseTableCellView* cellForComponent(AbstractQueryComponent* component, int row) override;
    InvalidMarks::Found findInvalidComponents() override;
    void fillContextMenu(QMenu& menu) override;

    void ibAdd(int row, QWidget* anchor) override { addComponent({itemAtRow(row), false}, anchor); }
    void ibAddBracket(int row, QWidget* anchor) override { addBracketComponent({itemAtRow(row), false}, anchor); }
    void ibEditAlias(int row, QWidget* anchor) override;

    /// Removes the first of the rows alone. A join is not removed but becomes a comma.
    void removeRow(const Rows& rows) override;
    void removeSelectedRows() override;

    QBJoinTableCellView* cellForJoin(Join* join, int row);

    bool shouldShowJoinPanel(Target target) const;
    void addComponent(Target target, QWidget* anchor);
    void addBracketComponent(Target target, QWidget* anchor);
    void addPickedSource(Target target, SourcePtr picked, JoinPtr join);
    void addBracket(Target target, JoinPtr join);
    void place(Target target, SourcePtr source, JoinPtr join);

    /// Opens an editor whose `apply` changes the query by itself, and selects the target's row afterwards.
    void editRow(PopoverEdit edit, QWidget* anchor);
    void ibEditValue(int row, QWidget* anchor);
    void changeSource(SQLAbstractSourceComponent& source, SourcePtr picked);
    void ibEditJoinType(int row, QWidget* anchor);
    void ibEditJoinCondition(int row, QWidget* anchor);
    void ibOpenSubquery(int row);

    // These act on the selected row.
    void ibConvertUsingOn();
    void ibEditSubquerySQL();
    void ibConvertToSubquery();
    QWidget* selectedCell() const;

    /// The schemas besides the current one that the clause takes tables from.
    std::vector<std::string> obtainAllExtraSchemas() const;

    /// By join, as of the last check.
    std::map<QBInstanceIdPool::Id, QBJoinTableCellView::InvalidReasons> _invalidJoinConditions;
};

} // namespace QB
