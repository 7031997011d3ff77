// How every clause panel changes the query: one edit at a time, as a modification with the panel as its sender.

#pragma once

#include "controls/QBTopLevelElementPanelViewController.h"
#include "editors/panels/PopoverEdit.h"

#include <QPointer>

class QAbstractButton;

namespace QB {

class QBClickableTextField;

class QBClausePanel : public QBTopLevelElementPanelViewController {
    Q_OBJECT

public:
    void performCleanUpAction() override;

protected:
    using Action = std::function<void()>;

    explicit QBClausePanel(QWidget* parent = nullptr);

    /// That of the current layer. Null without an engine, for a database without SQL, and after the clean-up.
    SQLSelectStmtComponent* statement() const;

    /// False while an edit is being written or a popover of this panel is open, and without a statement.
    bool canEdit() const;
    bool isModifying() const { return _isModifying; }
    bool isShowingPopup() const;

    /// Runs `action` if the panel can edit at that time.
    Action guarded(Action action) const;

    /// A click runs `action`, guarded. A null control is skipped.
    void onClick(QBClickableTextField* text, Action action);
    void onClick(QAbstractButton* button, Action action);

    /// Runs `edit`, which calls tools or row edits, and then shows the outcome without waiting for the notices.
    /// Does nothing while a popover of this panel is open, or without a statement. Edits may nest.
    void performEdit(const Action& edit);

    /// An edit that runs `change` as one modification of the panel's clause.
    void modifyClause(const Action& change);

    /// Runs the edit in a popover, if the panel can edit. Its `apply` calls one of the two functions above; it is
    /// dropped when `prepareToApply` refuses, and when the layer has changed meanwhile.
    void openEditor(PopoverEdit edit);

    /// The last word before a popover's edit is applied. `target` is null for an edit that adds something.
    virtual bool prepareToApply(const AbstractQueryComponent* /*target*/) { return true; }

    /// After each edit of this panel, once it is shown.
    virtual void didEdit() {}

    /// After a popover of this panel has closed and its edit, if any, was applied.
    virtual void popoverDidClose() {}

    void engineDidSet() override;
    void relatedElementModified(const Elements& changed, const void* sender) override;
    void layerDidChange() override;

private:
    void cancelEditor();

    bool _isModifying = false;
    bool _isCleanedUp = false;
    QPointer<QBInputPopover> _popover;
};

} // namespace QB
