/*
 * Replaces the global callbacks for the length of a test and, for the threaded pair, plays a host
 * with one worker thread and a main queue. Jobs enter either queue through `enqueue`; `work` takes
 * worker jobs one by one, and `settle` or `runMainJobs` runs main jobs on the calling thread. One
 * mutex guards both queues and the flags, and one condition variable reports their changes.
 */
#include "support/Hooks.h"

#include <utility>

namespace QB::Testing {

Hooks::Hooks(HookPair pair) : _pair(pair)
{
    Callback::showError = [this](const std::string& message) { errors.push_back(message); };
    if (pair == HookPair::Direct)
        return;
    Callback::runOperationOnDispatchedThread = [this](Callback::Job job) { enqueue(_workerJobs, std::move(job)); };
    Callback::runOperationOnMainThread = [this](Callback::Job job) { enqueue(_mainJobs, std::move(job)); };
    // The thread starts last, once the hooks are in place.
    _worker = std::thread([this] { work(); });
}

Hooks::~Hooks()
{
    if (_worker.joinable()) {
        // What is still queued runs now, after the test's objects are gone, as it would in a host.
        holdWorker(false);
        // This must come before `_stopping` is set: `work` tests that flag ahead of its queue and
        // would leave waiting jobs undone.
        settle();
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        _worker.join();
    }
    // The constructor sets at most three hooks, but a test may have replaced the others.
    Callback::runOperationOnDispatchedThread = Callback::DefaultImpl::runOperationDirectly_default;
    Callback::runOperationOnMainThread = Callback::DefaultImpl::runOperationDirectly_default;
    Callback::formatIdentifier = Callback::DefaultImpl::formatIdentifier_default;
    Callback::isDarkTheme = Callback::DefaultImpl::isDarkTheme_default;
    Callback::showError = Callback::DefaultImpl::showError_default;
}

void Hooks::settle()
{
    do {
        std::unique_lock lock(_mutex);
        // A main job may queue worker jobs and the reverse, hence the loop: it ends when the wait
        // finds the worker at rest and no main job.
        _changed.wait(lock, [this] { return !_mainJobs.empty() || (!_busy && (_held || _workerJobs.empty())); });
    } while (runMainJobs());
}

bool Hooks::runMainJobs()
{
    std::unique_lock lock(_mutex);
    // The count is taken first, so a job that queues another does not prolong this call: with two
    // queued and a third added, two run. The test for an empty queue covers a job that empties it
    // through a nested call.
    const std::size_t queued = _mainJobs.size();
    for (std::size_t done = 0; done < queued && !_mainJobs.empty(); ++done) {
        Callback::Job job = std::move(_mainJobs.front());
        _mainJobs.pop_front();
        lock.unlock();
        std::exchange(job, nullptr)();
        lock.lock();
    }
    return queued > 0;
}

void Hooks::holdWorker(bool held)
{
    const std::lock_guard lock(_mutex);
    _held = held;
    _changed.notify_all();
}

void Hooks::enqueue(std::deque<Callback::Job>& queue, Callback::Job job)
{
    const std::lock_guard lock(_mutex);
    queue.push_back(std::move(job));
    _changed.notify_all();
}

void Hooks::work()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || (!_held && !_workerJobs.empty()); });
        if (_stopping)
            return;
        Callback::Job job = std::move(_workerJobs.front());
        _workerJobs.pop_front();
        // Set under the same lock as the removal, so `settle` cannot take an empty queue for an
        // idle worker.
        _busy = true;
        lock.unlock();
        // The job and what it captured are destroyed in this statement, while the mutex is free
        // and before `_busy` is cleared.
        std::exchange(job, nullptr)();
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

std::string nameOfHookPair(const testing::TestParamInfo<HookPair>& info)
{
    return info.param == HookPair::Direct ? "Direct" : "Threaded";
}

} // namespace QB::Testing
