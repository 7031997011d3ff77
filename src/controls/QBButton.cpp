/*
 * Flat tool buttons whose drawing can be switched off without hiding the widget. paintEvent merely
 * returns early, so layout and mouse handling go on as before.
 */
#include "controls/QBButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace QB {

QBButton::QBButton(const QIcon& icon, const QString& name, QWidget* parent) : QToolButton(parent)
{
    setIcon(icon);
    // The first size the icon offers is used; an icon that lists none keeps the button's default.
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

void QBButton::paintEvent(QPaintEvent*)
{
    if (!_contentVisible && !hasFocus())
        return;
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The image of a toggle tells its state.
    option.state &= ~QStyle::State_On;
    QStylePainter(this).drawComplexControl(QStyle::CC_ToolButton, option);
}

QBButton* makeIconButton(const QIcon& icon, const QString& name, QWidget* parent)
{
    auto* button = new QBButton(icon, name, parent);
    button->setContentVisible(true);
    return button;
}

} // namespace QB
