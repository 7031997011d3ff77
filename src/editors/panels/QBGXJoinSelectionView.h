// The diagram's editor of a whole join, for a popover without margin: its two tables, its type as a picture that can
// be clicked, and its conditions. It changes the query as the user goes.

#pragma once

#include "core/base/NotificationCenter.h"
#include "core/base/WeakRef.h"
#include "core/model/ComponentsFwd.h"

#include <QPointer>
#include <QWidget>

namespace QB {

class QBButton;
class QBClickableTextField;
class QBEngine_MAC;
class QBInputPopover;
struct PopoverEdit;

class QBGXJoinSelectionView : public QWidget {
    Q_OBJECT

public:
    QBGXJoinSelectionView(SQLJoinSourceNodeComponent& join, QBEngine_MAC& engine, QWidget* parent = nullptr);

private:
    QWidget* makeHeader();
    QWidget* makeConditionPicker();
    QWidget* makeUsingRow();

    void refreshUI();
    QString nameOf(const SQLAbstractSourceComponent* source) const;

    void ibChangeJoinType();
    void ibEditUsingList();
    bool canEdit() const;
    void openEditor(PopoverEdit edit, QWidget* anchor);

    WeakRef<SQLJoinSourceNodeComponent> _component;
    QBEngine_MAC& _engine; ///< owns the join, and is used only while that exists

    QBClickableTextField* _leftTableLabel;
    QBButton* _joinButton;
    QBClickableTextField* _rightTableLabel;
    QBClickableTextField* _usingListField = nullptr;

    QPointer<QBInputPopover> _popover;
    Subscription _conditionSubscription;
};

} // namespace QB
