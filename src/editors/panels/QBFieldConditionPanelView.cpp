/*
 * Fills itself with a controller for the comparison, passes keyboard focus on to it, and gives it
 * the engine last, when it already has its place in the layout.
 */
#include "editors/panels/QBFieldConditionPanelView.h"

#include "controls/Widgets.h"
#include "editors/panels/QBFieldConditionPanelViewController.h"

#include <QVBoxLayout>

namespace QB {

QBFieldConditionPanelView::QBFieldConditionPanelView(SQLCompareConditionComponent* fieldCondition, QBEngine_MAC* engine,
                                                     QWidget* parent)
    : QWidget(parent)
{
    auto* controller = new QBFieldConditionPanelViewController(fieldCondition);
    stackWithoutGaps(new QVBoxLayout(this), {controller});
    setFocusProxy(controller);
    controller->setEngine(engine);
}

} // namespace QB
