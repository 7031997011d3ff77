// The one-line editor of a popover.

#pragma once

#include <QLineEdit>

namespace QB {

/// Return closes the popover that holds it as confirmed. A text of any length is kept whole.
class QBPopoverTextField : public QLineEdit {
    Q_OBJECT

public:
    explicit QBPopoverTextField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace QB
