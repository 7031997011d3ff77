/*
 * Gates a panel's edits so that one runs at a time and its outcome is shown once. A click or a
 * popover has to pass canEdit, reaches performEdit directly or through modifyClause, and ends in a
 * refresh and didEdit. While an edit runs, _isModifying is true, which makes
 * relatedElementModified ignore the notices it causes. A popover's edit is checked again when it
 * is applied, as the layer may have changed since it was opened.
 */
#include "editors/panels/QBClausePanel.h"

#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "core/engine/QBEngine_MAC.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

namespace QB {

QBClausePanel::QBClausePanel(QWidget* parent) : QBTopLevelElementPanelViewController(parent) {}

void QBClausePanel::performCleanUpAction()
{
    // Set first, so that statement() is already null while the popover closes and during the
    // refresh.
    _isCleanedUp = true;
    cancelEditor();
    refreshUI(true);
}

SQLSelectStmtComponent* QBClausePanel::statement() const
{
    if (_isCleanedUp || !engine())
        return nullptr;
    return dynamic_cast<SQLSelectStmtComponent*>(engine()->currentTopLevelQueryComponent());
}

bool QBClausePanel::canEdit() const
{
    return !_isModifying && !isShowingPopup() && statement();
}

bool QBClausePanel::isShowingPopup() const
{
    return _popover && _popover->isOpen();
}

void QBClausePanel::onClick(QBClickableTextField* text, Action action)
{
    if (text)
        connect(text, &QBClickableTextField::clicked, this, guarded(std::move(action)));
}

void QBClausePanel::onClick(QAbstractButton* button, Action action)
{
    if (button)
        connect(button, &QAbstractButton::clicked, this, guarded(std::move(action)));
}

QBClausePanel::Action QBClausePanel::guarded(Action action) const
{
    return [this, action = std::move(action)] {
        // Asked at each click and not when connecting, since the answer changes with edits and
        // popovers.
        if (canEdit())
            action();
    };
}

void QBClausePanel::performEdit(const Action& edit)
{
    if (isShowingPopup() || !statement())
        return;
    {
        const QScopedValueRollback modifying(_isModifying, true);
        edit();
    }
    // Still true after a nested call, because the rollback restores the outer call's value. With
    // one edit inside another, only the outer one refreshes and calls didEdit.
    if (_isModifying)
        return;
    refreshUI(false);
    didEdit();
}

void QBClausePanel::modifyClause(const Action& change)
{
    const auto block = [&](ELEMAbstractTopLevelQueryExpr*) {
        change();
        return true;
    };
    performEdit([&] {
        engine()->modify(firstRepresentedElement(), engine()->currentTopLevelQueryComponentLayer(), block, this);
    });
}

void QBClausePanel::openEditor(PopoverEdit edit)
{
    if (!canEdit()) {
        // No popover will take the editor over, so it is deleted here. The caller must not use it
        // afterwards.
        delete edit.editor;
        return;
    }
    if (edit.apply) {
        // The layer is remembered on opening and compared on applying. The popover must also
        // report itself closed by then, or canEdit is false and the edit is dropped.
        edit.apply = [this, apply = edit.apply, target = edit.target, layer = WeakRef(statement())] {
            if (canEdit() && statement() == layer && prepareToApply(target))
                apply();
        };
    }
    edit.finish = [this, finish = edit.finish] {
        popoverDidClose();
        if (finish)
            finish();
    };
    _popover = runPopoverEdit(this, std::move(edit));
}

void QBClausePanel::engineDidSet()
{
    QBTopLevelElementPanelViewController::engineDidSet();
    refreshUI(true);
}

void QBClausePanel::relatedElementModified(const Elements&, const void* sender)
{
    // An edit under way is shown when it is complete.
    if (!_isModifying)
        refreshUI(sender != this);
}

void QBClausePanel::layerDidChange()
{
    // Closed unconfirmed, because the edit belongs to the layer that was left.
    cancelEditor();
    refreshUI(true);
}

void QBClausePanel::cancelEditor()
{
    if (_popover)
        _popover->closePopover(false);
}

} // namespace QB
