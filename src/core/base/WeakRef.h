// A pointer that does not own and reads as null once its target is gone, even if a new object has the same address.
// `T` is anything with an `instanceId()`. Off the main thread, read one to a component only under the access mutex.
#pragma once

#include "core/base/QBInstanceIdPool.h"

namespace QB {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : _target(target), _id(target ? target->instanceId() : QBInstanceIdPool::NoId) {}

    T* get() const { return _target && QBInstanceIdPool::instanceExists(_id) ? _target : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

    /// True when it was given a target and that target is gone; false for a reference that was never set.
    bool expired() const { return _target && !get(); }

    /// The target's id, also after it is gone; NoId without a target. This, not the address, is its identity.
    QBInstanceIdPool::Id id() const { return _id; }

    void reset() { *this = {}; }

private:
    T* _target = nullptr;
    QBInstanceIdPool::Id _id = QBInstanceIdPool::NoId;
};

} // namespace QB
