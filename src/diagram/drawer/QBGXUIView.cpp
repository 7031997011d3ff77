/*
 * Sets the scroll view's size policy and gives it the application's double-click interval.
 */
#include "diagram/drawer/QBGXUIView.h"

#include "core/base/DoubleClickInterval.h"

#include <QApplication>

namespace QB {

QBGXUIView::QBGXUIView(QWidget* parent) : GXUIScrollView(parent)
{
    // sizePolicy() gives a copy, so the change counts only once it is set back.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setDoubleClickInterval(QApplication::doubleClickInterval());
}

} // namespace QB
