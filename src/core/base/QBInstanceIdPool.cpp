#include "core/base/QBInstanceIdPool.h"

#include <mutex>
#include <unordered_map>

namespace {

/// Ids come and go in runs, thousands with one query, so each entry holds a bit for each of this many neighbours.
constexpr QBInstanceIdPool::Id BlockSize = 64;

std::uint64_t bitOf(QBInstanceIdPool::Id id)
{
    return id < 0 ? 0 : std::uint64_t{1} << id % BlockSize;
}

struct Pool {
    std::recursive_mutex mutex;
    std::unordered_map<QBInstanceIdPool::Id, std::uint64_t> blocks;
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
    ids.blocks[ids.nextId / BlockSize] |= bitOf(ids.nextId);
    return ids.nextId++;
}

void QBInstanceIdPool::freeInstanceExistId(Id id)
{
    Pool& ids = pool();
    const std::lock_guard lock(ids.mutex);
    const auto block = ids.blocks.find(id / BlockSize);
    if (block != ids.blocks.end() && (block->second &= ~bitOf(id)) == 0)
        ids.blocks.erase(block);
}

bool QBInstanceIdPool::instanceExists(Id id)
{
    Pool& ids = pool();
    const std::lock_guard lock(ids.mutex);
    const auto block = ids.blocks.find(id / BlockSize);
    return block != ids.blocks.end() && (block->second & bitOf(id)) != 0;
}

void QBInstanceIdPool::checkInstanceExist(Id id, const std::function<void(bool)>& function)
{
    const std::lock_guard lock(pool().mutex);
    function(instanceExists(id));
}
