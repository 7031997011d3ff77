// The ids by which late work tells whether its object is still there.
#pragma once

#include <cstdint>
#include <functional>

/// Hands out ids that are never used again and knows which of them are alive, so that work that comes back late can
/// tell whether its object is still there. Any thread may call it. Most code uses it through QB::WeakRef.
class QBInstanceIdPool {
public:
    using Id = std::int64_t;
    static constexpr Id NoId = -1;

    QBInstanceIdPool() = delete;

    static Id requestNewInstanceExistId();

    /// An id that is not alive is ignored.
    static void freeInstanceExistId(Id id);

    /// The answer holds for as long as no other thread may destroy the object.
    static bool instanceExists(Id id);

    /// Calls `function` with the answer while no other thread can free the id. That takes the pool's lock, which comes
    /// after every other one: `function` must not take the access mutex, send a notice, or make or destroy an object
    /// with an id.
    static void checkInstanceExist(Id id, const std::function<void(bool)>& function);
};

namespace QB {

/// Holds an id of the pool for as long as it lives. A base class or member of whatever late work refers to.
class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() { QBInstanceIdPool::freeInstanceExistId(_id); }

    QBInstanceIdPool::Id instanceId() const { return _id; }

private:
    const QBInstanceIdPool::Id _id = QBInstanceIdPool::requestNewInstanceExistId();
};

} // namespace QB
