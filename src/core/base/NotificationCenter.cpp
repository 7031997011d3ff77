/*
 * Delivers notifications to observers that the center holds only weakly. The Subscription returned
 * by `addObserver` owns the entry, so an observer lasts as long as its subscription, and the map
 * keeps expired pointers until a sweep. `post` locks each entry for the length of its call, which
 * lets an observer end its own subscription while it runs.
 */
#include "core/base/NotificationCenter.h"

namespace QB {

struct NotificationCenter::Entry {
    const void* object = nullptr;
    Observer observer;
    bool subscribed = true; ///< a running observer outlives its subscription, and may be posted to again meanwhile
};

QBVariant Notification::value(const std::string& key) const
{
    const auto found = userInfo.values.find(key);
    return found == userInfo.values.end() ? QBVariant() : found->second;
}

std::vector<int> Notification::list(const std::string& key) const
{
    const auto found = userInfo.lists.find(key);
    return found == userInfo.lists.end() ? std::vector<int>() : found->second;
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

Subscription NotificationCenter::addObserver(std::string_view name, const void* object, Observer observer)
{
    Subscription subscription;
    subscription._entry = std::make_shared<Entry>(Entry{object, std::move(observer)});

    auto& entries = _entries[std::string(name)];
    // Sweeping only when the list is full keeps subscribing cheap for the many rows of a long list.
    if (entries.size() == entries.capacity())
        std::erase_if(entries, [](const auto& entry) { return entry.expired(); });
    entries.push_back(subscription._entry);
    return subscription;
}

void NotificationCenter::post(std::string_view name, const void* object, UserInfo userInfo)
{
    const auto found = _entries.find(name);
    if (found == _entries.end())
        return;

    // The name refers to the map's key, which stays in place because keys are never erased.
    const Notification notification{found->first, object, std::move(userInfo)};
    // Iterates over a copy, since an observer that subscribes under this name may make the
    // original list reallocate.
    for (const auto& candidate : std::vector(found->second)) {
        const auto entry = candidate.lock();
        if (entry && entry->subscribed && (!entry->object || entry->object == object))
            entry->observer(notification);
    }
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    // The swap hands the old entry to `former`, whose destructor marks it unsubscribed; moving the
    // pointer alone would skip that. Assigning to itself keeps the entry.
    Subscription former(std::move(other));
    _entry.swap(former._entry);
    return *this;
}

Subscription::~Subscription()
{
    if (_entry)
        _entry->subscribed = false;
}

} // namespace QB
