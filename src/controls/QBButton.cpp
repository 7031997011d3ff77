#include "controls/QBButton.h"

namespace QB {

QBButton::QBButton(const QIcon& icon, const QString& name, QWidget* parent) : QToolButton(parent)
{
    setIcon(icon);
    setIconSize(icon.availableSizes().value(0, iconSize()));
    setToolTip(name);
    setAccessibleName(name);
    setAutoRaise(true);
}

void QBButton::setContentVisible(bool visible)
{
    _contentVisible = visible;
    update();
}

void QBButton::paintEvent(QPaintEvent* event)
{
    if (_contentVisible || hasFocus())
        QToolButton::paintEvent(event);
}

QBButton* makeIconButton(const QIcon& icon, const QString& name, QWidget* parent)
{
    auto* button = new QBButton(icon, name, parent);
    button->setContentVisible(true);
    return button;
}

} // namespace QB
