// What the select list, GROUP BY and ORDER BY share: rows of columns, each added or changed through the picker.

#pragma once

#include "editors/panels/QBLayoutListPanel.h"

namespace QB {

class QBColumnSelectionView;
class QBOrderedTableCellView;

class QBColumnListPanel : public QBLayoutListPanel {
protected:
    QBColumnListPanel(const char* dragType, QWidget* parent);

    /// A new picker with what this clause may name.
    virtual QBColumnSelectionView* makePicker() = 0;

    /// Shows and connects the alias or the direction, whichever this clause has.
    virtual void setUpCell(QBOrderedTableCellView& /*cell*/, int /*row*/) {}

    QBBaseTableCellView* cellForComponent(AbstractQueryComponent* component, int row) override;
    InvalidMarks::Found findInvalidComponents() override;
    void fillContextMenu(QMenu& menu) override;
    void ibAdd(int row, QWidget* anchor) override;

private:
    using ColumnPtr = std::unique_ptr<SQLAbstractColumnComponent>;

    void ibInsert();
    void ibEditField(int row, QWidget* anchor);

    /// Asks for a column and puts it in front of `next`, or without one at the end.
    void addComponent(const Item* next, QWidget* anchor, Qt::Edge edge);

    /// An edit that has `place` put a newly picked column into the list, and selects it. `column` may be null.
    PopoverEdit pickerEdit(SQLAbstractColumnComponent* column, QWidget* anchor, std::function<void(ColumnPtr)> place);
};

} // namespace QB
