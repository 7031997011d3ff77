// Notifications by name and sender: how the engine reaches the views, and the views each other.
#pragma once

#include "core/base/QBVariant.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace QB {

/// What a notification carries besides its name and sender.
struct UserInfo {
    PropertyMap values;
    std::map<std::string, std::vector<int>> lists;
};

/// One posted notification. It lives for the length of the post: a job for later copies what it needs.
struct Notification {
    std::string_view name;
    const void* object = nullptr; ///< who posted it
    UserInfo userInfo;

    /// A missing key gives a null value.
    QBVariant value(const std::string& key) const;

    /// A missing key gives an empty list.
    std::vector<int> list(const std::string& key) const;

    template <class T = void>
    T* pointer(const std::string& key) const
    {
        return static_cast<T*>(value(key).pointerValue());
    }
};

class Subscription;

/// Delivers notifications by name and sender, at once and in the order of subscription. For the main thread only.
/// Observers may come and go during a post: one that has gone is not called, and one that has come hears the next.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    /// Observes what `object` posts under `name`; with a null `object`, what anyone posts under it.
    [[nodiscard]] Subscription addObserver(std::string_view name, const void* object, Observer observer);

    void post(std::string_view name, const void* object, UserInfo userInfo = {});

private:
    friend class Subscription;
    struct Entry;

    std::map<std::string, std::vector<std::weak_ptr<Entry>>, std::less<>> _entries;
};

/// Keeps an observer subscribed until it is destroyed or assigned to.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

private:
    friend class NotificationCenter;

    std::shared_ptr<NotificationCenter::Entry> _entry;
};

namespace String {

/// The host posts this when the application changes between its light and dark appearance.
inline constexpr char ThemeDidChangeNotification[] = "ThemeDidChangeNotification";

} // namespace String

} // namespace QB
