/*
 * Hands jobs to the host's background and main threads and lets a shutdown wait for them. A
 * background job is counted by `enter` and `leave`, and `close` returns once that count is zero.
 * One condition variable serves both kinds of waiter: a thread that waits for its job on the main
 * thread, and the thread that closes.
 */
#include "core/engine/EngineJobs.h"

#include "core/base/Failure.h"
#include "core/base/ScopeExit.h"
#include "core/base/Thread.h"

#include <optional>

namespace QB {

using Tools::Thread::checkIsOnMainThread;

namespace {

/// The text of what the job throws, if anything.
std::optional<std::string> failureOf(const Callback::Job& job)
{
    try {
        job();
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

void EngineJobs::runInBackground(Job job)
{
    Callback::runOperationOnDispatchedThread([self = shared_from_this(), job = std::move(job)] {
        if (!self->enter())
            return;
        // Declared before the job runs, so the count drops only after the job has ended and any
        // error text has been posted.
        const ScopeExit leave([&] { self->leave(); });
        if (const auto message = failureOf(job))
            self->runOnMainThread([text = reportFailure(*message)] { Callback::showError(text); });
    });
}

void EngineJobs::runOnMainThread(Job job)
{
    Callback::runOperationOnMainThread([self = shared_from_this(), job = std::move(job)] {
        if (!self->isClosed())
            job();
    });
}

bool EngineJobs::runOnMainThreadAndWait(const Job& job)
{
    const auto self = shared_from_this();
    if (checkIsOnMainThread()) {
        if (!isClosed())
            job();
        // Asked again, because the job itself may have closed the engine.
        return !isClosed();
    }

    struct Outcome {
        bool done = false;
        std::exception_ptr error;
    };
    // Shared with the posted closure: a job that closes the engine wakes the waiter before it has
    // returned itself, and its outcome is written after the waiter has gone.
    const auto outcome = std::make_shared<Outcome>();
    runOnMainThread([self, outcome, job] {
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(self->_mutex);
        *outcome = {true, std::move(error)};
        self->_changed.notify_all();
    });

    std::unique_lock lock(_mutex);
    // Closing must end this wait too. Otherwise a background job would wait here for the main
    // thread while the main thread waits in `close` for that job.
    _changed.wait(lock, [&] { return outcome->done || _closed; });
    if (outcome->error)
        std::rethrow_exception(std::move(outcome->error));
    return !_closed;
}

void EngineJobs::close()
{
    std::unique_lock lock(_mutex);
    _closed = true;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _runningJobs == 0; });
}

bool EngineJobs::isClosed() const
{
    const std::lock_guard lock(_mutex);
    return _closed;
}

bool EngineJobs::enter()
{
    const std::lock_guard lock(_mutex);
    // The main thread is the one that closes, and must not wait for itself.
    if (!_closed && !checkIsOnMainThread())
        ++_runningJobs;
    return !_closed;
}

void EngineJobs::leave()
{
    // Mirrors `enter`, which did not count a job on this thread.
    if (checkIsOnMainThread())
        return;
    const std::lock_guard lock(_mutex);
    --_runningJobs;
    _changed.notify_all();
}

} // namespace QB
