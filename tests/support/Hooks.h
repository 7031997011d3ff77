#pragma once

#include "core/base/Callback.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace QB::Testing {

enum class HookPair {
    Direct,   ///< the defaults, which run a job at once
    Threaded, ///< one worker thread, and a queue that the main thread empties in `settle`
};

/// Installs a pair of thread hooks and collects the shown errors; restores all five hooks when it ends.
/// Declare it before the engine, so that it outlives it.
class Hooks {
public:
    explicit Hooks(HookPair pair = HookPair::Direct);
    ~Hooks();

    HookPair pair() const { return _pair; }

    /// Runs the main thread's jobs until none is left and the worker is idle or held.
    void settle();

    /// Runs the main thread's jobs that are queued now, without waiting for the worker. False when there were none.
    bool runMainJobs();

    /// While it is held, the worker begins no job.
    void holdWorker(bool held);

    /// What was handed to the error hook so far.
    std::vector<std::string> errors;

private:
    void enqueue(std::deque<Callback::Job>& queue, Callback::Job job);
    void work();

    HookPair _pair;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Callback::Job> _workerJobs;
    std::deque<Callback::Job> _mainJobs;
    bool _busy = false;
    bool _held = false;
    bool _stopping = false;
    std::thread _worker;
};

/// The base of a suite that runs under both pairs: derive, write TEST_P, and end with QB_UNDER_BOTH_HOOKS(Suite).
class HookedTest : public testing::TestWithParam<HookPair> {
protected:
    Hooks hooks{GetParam()};
};

std::string nameOfHookPair(const testing::TestParamInfo<HookPair>& info);

} // namespace QB::Testing

#define QB_UNDER_BOTH_HOOKS(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(QB::Testing::HookPair::Direct, QB::Testing::HookPair::Threaded), \
                             QB::Testing::nameOfHookPair)
