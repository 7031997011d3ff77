// Shows one chain of conditions as indented rows and edits it: WHERE, HAVING, or the ON part of a join.

#pragma once

#include "editors/panels/ConditionEditor.h"
#include "editors/panels/QBLayoutListPanel.h"

namespace QB {

/// Posts `QBConditionListChangeNotification` after each of its edits.
class QBConditionPickerPanelViewController final : public QBLayoutListPanel, private ConditionEditor::Owner {
public:
    /// The panel of WHERE or HAVING, whichever its owner makes it represent.
    explicit QBConditionPickerPanelViewController(QWidget* parent = nullptr);

    /// The panel of the join's ON conditions, sized for a popover. It represents FROM and needs only its engine. Its
    /// pickers offer the sources that the join can reach, and it shows no rows once the join is gone.
    explicit QBConditionPickerPanelViewController(SQLJoinSourceNodeComponent& join, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    enum class Placement { Add, Insert };

    Elements relatedElements() const override;
    void setupLayout() override;
    InvalidMarks::Found findInvalidComponents() override;
    QBBaseTableCellView* cellForComponent(AbstractQueryComponent* component, int row) override;
    void fillContextMenu(QMenu& menu) override;
    void didEdit() override;

    void ibAdd(int row, QWidget* anchor) override;
    void ibAddBracket(int row, QWidget* anchor) override;
    void ibToggleLogicalOperator(int row) override;

    bool canEditConditions() const override { return canEdit(); }
    void openConditionEditor(PopoverEdit edit) override { openEditor(std::move(edit)); }
    void convertCondition(SQLAbstractConditionComponent& condition, const ConditionConversion& conversion) override;
    RelatedComponents relatedComponentsOf(const SQLAbstractColumnComponent* value) const override;

    bool isJoinPanel() const { return firstRepresentedElement() == TopLevelQueryComponentElementFrom; }
    ConditionSlot* rootSlot() const;
    void addComponent(ConditionSlot condition, Placement placement, int row);

    WeakRef<SQLJoinSourceNodeComponent> _join;
    ConditionEditor _editor{*this, *this};
};

} // namespace QB
