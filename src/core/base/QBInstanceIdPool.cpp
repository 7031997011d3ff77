#include "core/base/QBInstanceIdPool.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace {

/// Ids come and go in runs, thousands with one query, so each entry holds a bit for each of this many neighbours.
constexpr QBInstanceIdPool::Id BlockSize = 64;

std::uint64_t bitOf(QBInstanceIdPool::Id id)
{
    return id < 0 ? 0 : std::uint64_t{1} << id % BlockSize;
}

/// A lock that costs one exchange to take and a plain store to give back when no other thread holds it, which is
/// nearly always: every object with an id takes it twice, and holds it for a few instructions. So a thread that finds
/// it held only gives way until it is free, and giving it back need not wake anyone.
class Lock {
public:
    void lock()
    {
        while (_held.test_and_set(std::memory_order_acquire)) {
            while (_held.test(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }

    void unlock() { _held.clear(std::memory_order_release); }

private:
    std::atomic_flag _held;
};

struct Pool {
    Lock mutex;
    std::unordered_map<QBInstanceIdPool::Id, std::uint64_t> blocks;
    QBInstanceIdPool::Id nextId = 0;
    /// The block that new ids go to, which the map keeps in place until it is erased; null before its first id.
    std::uint64_t* newest = nullptr;
    /// The block of the id freed last, and its number: objects go as they came, in runs, and most of a run shares
    /// one block, which is then found without a lookup.
    std::uint64_t* lastFreed = nullptr;
    QBInstanceIdPool::Id lastFreedNumber = -1;

    bool isAlive(QBInstanceIdPool::Id id) const
    {
        const auto block = blocks.find(id / BlockSize);
        return block != blocks.end() && (block->second & bitOf(id)) != 0;
    }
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
    if (ids.nextId % BlockSize == 0 || !ids.newest)
        ids.newest = &ids.blocks[ids.nextId / BlockSize];
    *ids.newest |= bitOf(ids.nextId);
    return ids.nextId++;
}

void QBInstanceIdPool::freeInstanceExistId(Id id)
{
    Pool& ids = pool();
    const std::lock_guard lock(ids.mutex);
    const Id number = id / BlockSize;
    if (number != ids.lastFreedNumber || !ids.lastFreed) {
        const auto block = ids.blocks.find(number);
        if (block == ids.blocks.end())
            return;
        ids.lastFreed = &block->second;
        ids.lastFreedNumber = number;
    }
    if ((*ids.lastFreed &= ~bitOf(id)) != 0)
        return;
    if (ids.lastFreed == ids.newest)
        ids.newest = nullptr;
    ids.blocks.erase(number);
    ids.lastFreed = nullptr;
}

bool QBInstanceIdPool::instanceExists(Id id)
{
    Pool& ids = pool();
    const std::lock_guard lock(ids.mutex);
    return ids.isAlive(id);
}

void QBInstanceIdPool::checkInstanceExist(Id id, const std::function<void(bool)>& function)
{
    Pool& ids = pool();
    const std::lock_guard lock(ids.mutex);
    function(ids.isAlive(id));
}
