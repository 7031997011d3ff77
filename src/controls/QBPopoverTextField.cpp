/*
 * Lifts the length limit of a line edit and turns Return into a request to close.
 */
#include "controls/QBPopoverTextField.h"

#include "controls/Notifications.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"

#include <QKeyEvent>

#include <limits>

namespace QB {

QBPopoverTextField::QBPopoverTextField(QWidget* parent) : QLineEdit(parent)
{
    // A `QLineEdit` otherwise cuts text off at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    Theme::outlineField(*this);
}

void QBPopoverTextField::keyPressEvent(QKeyEvent* event)
{
    // The base class does not see Return, so `returnPressed` is not emitted.
    if (isReturnKey(*event))
        postNotification(QBInputPopoverCloseDidRequestNotification, this);
    else
        QLineEdit::keyPressEvent(event);
}

} // namespace QB
