#include "core/base/QBInstanceIdPool.h"

#include <mutex>
#include <unordered_set>

namespace {

struct Pool {
    std::recursive_mutex mutex;
    std::unordered_set<QBInstanceIdPool::Id> existingIds;
    QBInstanceIdPool::Id nextId = 0;
};

Pool& pool()
{
    // Never destroyed: a host's static objects may give their ids back at any time during exit.
    static Pool& instance = *new Pool;
    return instance;
}

} // namespace

QBInstanceIdPool::Id QBInstanceIdPool::requestNewInstanceExistId()
{
    Pool& ids = pool();
    const std::lock_guard lock(ids.mutex);
    ids.existingIds.insert(ids.nextId);
    return ids.nextId++;
}

void QBInstanceIdPool::freeInstanceExistId(Id id)
{
    const std::lock_guard lock(pool().mutex);
    pool().existingIds.erase(id);
}

bool QBInstanceIdPool::instanceExists(Id id)
{
    const std::lock_guard lock(pool().mutex);
    return pool().existingIds.contains(id);
}

void QBInstanceIdPool::checkInstanceExist(Id id, const std::function<void(bool)>& function)
{
    const std::lock_guard lock(pool().mutex);
    function(instanceExists(id));
}
