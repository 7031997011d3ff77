/*
 * Runs an edit described by a PopoverEdit in a new popover, without waiting for the outcome.
 * runPopoverEdit moves the edit into the completion block, which decides on closing whether to
 * apply it, and then finishes it. textEdit only fills in such a description for a line of text;
 * the caller still has to run it.
 */
#include "editors/panels/PopoverEdit.h"

#include "controls/Conversions.h"
#include "controls/QBInputPopover.h"
#include "controls/QBPopoverTextField.h"

#include <QPointer>

namespace QB {

namespace {

constexpr int TextFieldWidth = 200;

} // namespace

QBInputPopover* runPopoverEdit(QWidget* owner, PopoverEdit edit)
{
    auto* popover = new QBInputPopover(owner);
    popover->setView(edit.editor, edit.withMargin);
    popover->setNextToView(edit.anchor ? edit.anchor : owner);
    popover->setRelativeRect(edit.anchorRect);

    if (edit.accepts) {
        // The question is put only for a real change to a target that still exists. Otherwise the
        // popover could be held open over an edit that would not be applied anyway.
        popover->setConfirmationCheck(
            [edit] { return edit.target.expired() || (edit.isChanged && !edit.isChanged()) || edit.accepts(); });
    }
    // Copied now, because the next statement moves the edit away.
    const Qt::Edge edge = edit.edge;
    popover->setCompletionBlock([edit = std::move(edit), alive = QPointer(owner)](bool confirmed) {
        if (confirmed && edit.apply && !edit.target.expired() && (!edit.isChanged || edit.isChanged()))
            edit.apply();
        // Tested after apply, as the pointer turns null if the owner is destroyed in the meantime.
        if (edit.finish && alive)
            edit.finish();
    });
    popover->showWithPreferredEdge(edge);
    return popover;
}

PopoverEdit textEdit(QWidget* anchor, const QString& name, const std::string& text,
                     std::function<void(const std::string&)> apply)
{
    auto* field = new QBPopoverTextField;
    field->setFixedWidth(TextFieldWidth);
    field->setPlaceholderText(name);
    field->setAccessibleName(name);
    field->setText(toQString(text));

    PopoverEdit edit;
    edit.editor = field;
    edit.withMargin = true;
    edit.anchor = anchor;
    // Compared with what the field made of the text, which need not survive the way there and back.
    edit.isChanged = [field, shown = field->text()] { return field->text() != shown; };
    edit.apply = [field, apply = std::move(apply)] { apply(field->text().toStdString()); };
    return edit;
}

} // namespace QB
