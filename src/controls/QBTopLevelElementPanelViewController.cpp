/*
 * Turns engine notifications into calls of the virtual methods that the clause panels override.
 * Notices about modified elements are filtered by `relatedElements` first, while a change of layer
 * is passed on to each panel unfiltered.
 */
#include "controls/QBTopLevelElementPanelViewController.h"

#include "core/engine/QBEngine_MAC.h"

#include <algorithm>

namespace QB {

QBTopLevelElementPanelViewController::QBTopLevelElementPanelViewController(QWidget* parent)
    : QBBasePanelViewController(parent)
{}

TopLevelQueryComponentElementEnum QBTopLevelElementPanelViewController::firstRepresentedElement() const
{
    // `front` is undefined on an empty vector, hence the fallback.
    return _representedElements.empty() ? TopLevelQueryComponentElementSelect : _representedElements.front();
}

QStringList QBTopLevelElementPanelViewController::obtainAggregateListForDatabaseType(DatabaseType type)
{
    if (!isSQLDatabase(type))
        return {};
    return {"SUM", "MAX", "MIN", "AVG", "COUNT"};
}

void QBTopLevelElementPanelViewController::engineDidSet()
{
    observeEngine(TopLevelQueryComponentElementDidModifyNotification,
                  [this](const Notification& notification) { topLevelElementModified(notification); });
    observeEngine(TopLevelQueryComponentLayerDidChangeNotification,
                  [this](const Notification&) { runOnMainThread([this] { layerDidChange(); }); });
}

void QBTopLevelElementPanelViewController::topLevelElementModified(const Notification& notification)
{
    // `relatedElements` is asked at every notice, so a panel may vary its answer over time. One
    // match is enough; with none the panel is not called.
    if (std::ranges::none_of(relatedElements(), [&](auto element) { return namesElement(notification, element); }))
        return;

    Elements changed;
    // The notification carries plain integers, which are cast back to the enum without a range
    // check.
    for (const int element : notification.list(ComponentModifiedNotificationKeyChanged))
        changed.push_back(static_cast<TopLevelQueryComponentElementEnum>(element));
    relatedElementModified(changed, notification.pointer(ComponentModifiedNotificationKeySender));
}

} // namespace QB
