// Events between objects, whose listeners never need to unregister.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace QB {

/// A token that lives exactly as long as its listener.
struct QBEventListenerGuarantor {};

/// The base of whatever listens to a QBEventTrigger. It never unregisters: its functions end with it.
class QBEventListener {
public:
    QBEventListener() = default;
    QBEventListener(const QBEventListener&) = delete;
    QBEventListener& operator=(const QBEventListener&) = delete;
    virtual ~QBEventListener() = default;

    std::shared_ptr<QBEventListenerGuarantor> eventListenerGuarantor() const { return _guarantor; }

private:
    std::shared_ptr<QBEventListenerGuarantor> _guarantor = std::make_shared<QBEventListenerGuarantor>();
};

/// One kind of event of one object, for the main thread only.
template <class... Arguments>
class QBEventTrigger {
public:
    void addListener(std::function<void(Arguments...)> function, const QBEventListener* listener)
    {
        _entries.push_back({listener->eventListenerGuarantor(), std::move(function)});
    }

    /// Calls the functions of the living listeners in the order they were added. They may add and destroy listeners.
    void trigger(Arguments... arguments)
    {
        std::erase_if(_entries, [](const Entry& entry) { return entry.guarantor.expired(); });
        for (const Entry& entry : std::vector(_entries)) {
            if (!entry.guarantor.expired())
                entry.function(arguments...);
        }
    }

private:
    struct Entry {
        std::weak_ptr<QBEventListenerGuarantor> guarantor;
        std::function<void(Arguments...)> function;
    };

    std::vector<Entry> _entries;
};

} // namespace QB
