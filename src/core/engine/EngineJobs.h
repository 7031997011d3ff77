// Takes the jobs of one engine across the host's thread hooks, and sees that none of them runs once the engine is
// being deleted. Every job in a queue shares it, so it outlives the engine.
#pragma once

#include "core/base/Callback.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace QB {

class EngineJobs : public std::enable_shared_from_this<EngineJobs> {
public:
    using Job = Callback::Job;

    /// An exception has no caller to go to from here, so its text goes to the host's error hook.
    void runInBackground(Job job);

    void runOnMainThread(Job job);

    /// Runs the job on the main thread, directly when that is the caller's, and rethrows what it throws.
    /// False when the engine is gone, before the job or through it. The caller must hold no lock.
    bool runOnMainThreadAndWait(const Job& job);

    /// Drops the jobs that have not begun, and waits for those that other threads are running.
    void close();
    bool isClosed() const;

private:
    /// False when it is too late for a job to begin.
    bool enter();
    void leave();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    int _runningJobs = 0; ///< on other threads than the main one
    bool _closed = false;
};

} // namespace QB
