/*
 * Turns the engine's notices into notifications for observers, except a refused text, whose
 * message goes to the error hook. The entries that a branch reads with `at` have to be in the
 * payload of that notice.
 */
#include "core/engine/QBEngine_MAC.h"

#include <algorithm>

namespace QB {

void QBEngine_MAC::notified(const std::string& name, const PropertyMap* payload)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    static const PropertyMap none;
    const PropertyMap& values = payload ? *payload : none;

    if (name == DatabaseServerChangedNotification) {
        if (values.at("dbTypeChanged").intValue() != 0)
            center.post(name, identifier());
    } else if (name == TopLevelQueryComponentElementModifiedNotification) {
        UserInfo info;
        info.values[ComponentModifiedNotificationKeySender] = values.at("sender");
        std::vector<int>& changed = info.lists[ComponentModifiedNotificationKeyChanged];
        // The payload spreads the clauses over numbered keys: with an `elements.size` of 2, the
        // entries for 0 and 1 are gathered into one list.
        for (int index = 0; index < values.at("elements.size").intValue(); ++index)
            changed.push_back(values.at(elementKey(index)).intValue());
        center.post(name, identifier(), std::move(info));
    } else if (name == ParsingQueryUnsupportedNotification) {
        Callback::showError(values.at("message").stringValue());
    } else {
        PropertyMap set = values;
        // An observer finds a null value as a missing entry. The payload is const, hence the copy.
        std::erase_if(set, [](const auto& entry) { return entry.second.isNull(); });
        center.post(name, identifier(), {std::move(set)});
    }
}

bool namesElement(const Notification& notification, TopLevelQueryComponentElementEnum element)
{
    return std::ranges::count(notification.list(ComponentModifiedNotificationKeyChanged), element) > 0;
}

} // namespace QB
