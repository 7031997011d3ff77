// A list panel whose rows are those of a `QBComponentsListLayout`: shows its placeholders and brackets, and removes,
// moves and groups its rows.

#pragma once

#include "core/tools/QBComponentsListLayout.h"
#include "editors/panels/QBListPanel.h"

class QHBoxLayout;

namespace QB {

class QBLayoutListPanel : public QBListPanel {
protected:
    using Item = QBComponentsListLayoutItem;

    struct Traits {
        const char* emptyHint;          ///< what the placeholder of the empty clause says
        bool hasBrackets = false;       ///< whether rows offer to add a bracket
        const char* dragType = nullptr; ///< with one, rows can be dragged, and moved by two buttons below the list
    };

    explicit QBLayoutListPanel(const Traits& traits, QWidget* parent = nullptr);

    /// The cell of a component that is no bracket, with its own texts connected; null for a kind that has none.
    virtual QBBaseTableCellView* cellForComponent(AbstractQueryComponent* component, int row) = 0;

    /// Lays out the panel's clause of the current layer.
    virtual void setupLayout();

    /// Its edits belong inside `performEdit`. An editor keeps a row as its item, and asks for its number on confirming.
    QBComponentsListLayout& componentLayout() { return _componentLayout; }
    const QBComponentsListLayout& componentLayout() const { return _componentLayout; }
    Item* itemAtRow(int row) const { return _componentLayout.layoutItemAt(row); }
    QBComponentsListLayout::Items itemsAtRows(const Rows& rows) const;

    /// The bar below the list, after the two buttons. Null without a drag type.
    QHBoxLayout* footerLayout() const { return _footerLayout; }

    /// Whether the selected row is there and is no placeholder.
    bool canRemoveSelectedRows() const;

    /// Adds "Group with Bracket" and "Ungroup".
    void addGroupingCommands(QMenu& menu);

    /// `targetRow` is the gap to move to, counted before the move.
    void moveRow(int row, int targetRow);

    int numberOfRows() const override { return _componentLayout.rowCount(); }
    void updateRows(bool rebuild) override;

    /// The closing row of a bracket answers the bracket.
    AbstractQueryComponent* componentAtRow(int row) const override;
    QBBaseTableCellView* cellForRow(int row) override;
    void removeRow(const Rows& rows) override;
    void acceptDrop(const Rows& rows, int targetRow) override;

private:
    void addFooter();
    void ibMoveUp();
    void ibMoveDown();
    void performRowsGrouping(bool ungroup);

    Traits _traits;
    QBComponentsListLayout _componentLayout;
    QHBoxLayout* _footerLayout = nullptr;
};

} // namespace QB
