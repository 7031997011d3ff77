// The picker of a join's type: one row for each, with a picture and what it selects, and on request a source picker.

#pragma once

#include "controls/QBTableViewDelegate.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"
#include "core/tools/JoinEdits.h"

#include <QWidget>

#include <optional>

namespace QB {

class QBColumnSelectionView;
class QBEngine_MAC;
class QBTableView;

/// In the order in which they are offered.
inline constexpr std::array AllJoinTypes{JoinTypeInner,     JoinTypeLeft,  JoinTypeRight, JoinTypeCross,
                                         JoinTypeFullOuter, JoinTypeComma, JoinTypeCustom};

/// It never changes the query, and goes into a popover without margin. A click on a type or Return asks the popover to
/// close once the choice is complete; a click on the custom row leaves it open for typing.
class QBJoinSelectionView : public QWidget, private QBTableViewDelegate {
    Q_OBJECT

public:
    using Choice = Tools::SQL::JoinChoice;

    /// The types alone.
    explicit QBJoinSelectionView(QWidget* parent = nullptr);

    /// The types, and beside them a picker of the table or text to join.
    QBJoinSelectionView(QBEngine_MAC* engine, std::vector<std::string> extraSchemaList, QWidget* parent = nullptr);

    /// All are offered at first. To be set before a type is selected.
    void setSupportOuterJoin(bool support) { setOffered(JoinTypeFullOuter, support); }
    void setSupportCommaJoin(bool support) { setOffered(JoinTypeComma, support); }
    const std::vector<JoinType>& availableJoinTypes() const { return _availableJoinTypes; }

    /// Shows the type and the custom text of the join that is being edited.
    void presetWithJoin(const SQLJoinSourceNodeComponent& join);

    /// A type that is not offered changes nothing.
    void selectJoinType(JoinType type);

    /// The custom type when no row is selected.
    JoinType selectedJoinType() const;

    std::string customJoinValue() const { return _customJoinValue; }
    void setCustomJoinValue(const std::string& text);

    /// Nothing when no row is selected or the choice is the preset one, so that the join should stay as it is.
    std::optional<Choice> pickedJoin() const;

    /// Null without the source picker.
    QBColumnSelectionView* columnView() const { return _columnView; }

    bool canClose() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int numberOfRows() const override { return static_cast<int>(_availableJoinTypes.size()); }
    QWidget* viewForRow(int row) override;
    QBTableRowView* rowViewForRow(int row) override;

    QWidget* makeCustomValueField();
    void setOffered(JoinType type, bool offered);
    void rowClicked(int row);
    void tryToClose();

    std::vector<JoinType> _availableJoinTypes{AllJoinTypes.begin(), AllJoinTypes.end()};
    std::string _customJoinValue;
    std::optional<Choice> _preset;

    QBTableView* _joinTypeTableView;
    QBColumnSelectionView* _columnView = nullptr;
};

} // namespace QB
