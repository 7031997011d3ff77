#include "editors/panels/InvalidMarks.h"

#include "controls/Notifications.h"

#include <QWidget>

#include <algorithm>

namespace QB {

void InvalidMarks::requestExclusion(const QWidget* view, Place place)
{
    postNotification(QBExcludeInvalidElementDidRequestNotification, view->window(),
                     {{QBExcludeInvalidElementDidRequestKey, QBVariant(static_cast<const void*>(&place))}});
}

void InvalidMarks::setFound(Found found)
{
    // The check that finds a field's source gone unbinds it, so the next one sees only a qualifier that names nothing.
    for (auto& [place, reason] : found) {
        const auto former = _found.find(place);
        const bool hasLostSource = former != _found.end() && former->second == InvalidReasonIdentifierAliasNotExist;
        if (hasLostSource && reason == InvalidReasonParentNotExist)
            reason = former->second;
    }
    _found = std::move(found);
}

std::optional<InvalidReason> InvalidMarks::reasonAt(Place place) const
{
    const auto entry = _found.find(place);
    if (entry == _found.end() || _excluded.contains(place))
        return {};
    return entry->second;
}

bool InvalidMarks::any() const
{
    return std::ranges::any_of(_found, [this](const auto& entry) { return !_excluded.contains(entry.first); });
}

} // namespace QB
