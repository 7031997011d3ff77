// Lists every comparison of the joins that compares the same two fields as one link of the diagram, join by join, and
// lets the user edit, negate and remove them.

#pragma once

#include "editors/panels/ConditionEditor.h"
#include "editors/panels/QBListPanel.h"

namespace QB {

/// Its own edits leave the list as it is, so that a comparison stays in sight when it gets other fields; anyone else's
/// change makes the list anew. It is sized for a popover, represents FROM and needs only its engine.
class QBFieldConditionPanelViewController final : public QBListPanel, private ConditionEditor::Owner {
public:
    /// There are no rows unless `fieldCondition` compares two bound fields.
    explicit QBFieldConditionPanelViewController(SQLCompareConditionComponent* fieldCondition,
                                                 QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    /// The heading of a join, or one of its conditions.
    struct Entry {
        WeakRef<SQLJoinSourceNodeComponent> join;
        WeakRef<SQLAbstractConditionComponent> condition;

        bool isHeading() const { return condition.id() == QBInstanceIdPool::NoId; }
    };

    Elements relatedElements() const override;
    void updateRows(bool rebuild) override;
    InvalidMarks::Found findInvalidComponents() override;

    int numberOfRows() const override { return static_cast<int>(_conditionList.size()); }
    AbstractQueryComponent* componentAtRow(int row) const override;
    QBBaseTableCellView* cellForRow(int row) override;
    bool shouldSelectRow(int row) const override;
    void fillContextMenu(QMenu& menu) override;
    void hideEvent(QHideEvent* event) override;

    void removeRow(const Rows& rows) override;

    bool canEditConditions() const override { return canEdit(); }
    void openConditionEditor(PopoverEdit edit) override { openEditor(std::move(edit)); }
    void convertCondition(SQLAbstractConditionComponent& condition, const ConditionConversion& conversion) override;
    RelatedComponents relatedComponentsOf(const SQLAbstractColumnComponent* value) const override;

    void findRelatedConditions();
    void dropWhatIsGone();
    void announceFocus(const std::function<bool(int row)>& isFocused);

    WeakRef<SQLCompareConditionComponent> _clickedCondition;
    WeakRef<SQLCompareConditionComponent> _fieldCondition; ///< what the list is made from: at first the clicked one
    RelatedComponents _relatedComponents;                  ///< the two items that the link connects
    std::vector<Entry> _conditionList;
    bool _hasAnnouncedFocus = false;
    ConditionEditor _editor{*this, *this};
};

} // namespace QB
