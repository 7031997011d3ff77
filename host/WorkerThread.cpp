/*
 * Points the library's two global job hooks at a one-thread pool and at queued calls on a
 * `QObject`, and restores the directly running defaults once the pool is idle.
 */
#include "WorkerThread.h"

#include "core/base/Callback.h"

namespace QB::Host {

using namespace Callback;

WorkerThread::WorkerThread()
{
    _pool.setMaxThreadCount(1);
    // A negative timeout keeps the idle thread alive, so what is kept per thread lasts between
    // jobs.
    _pool.setExpiryTimeout(-1);
    runOperationOnDispatchedThread = [this](Job job) { _pool.start(std::move(job)); };
    runOperationOnMainThread = [this](Job job) {
        QMetaObject::invokeMethod(&_mainThreadQueue, std::move(job), Qt::QueuedConnection);
    };
}

WorkerThread::~WorkerThread()
{
    _pool.waitForDone();
    runOperationOnDispatchedThread = DefaultImpl::runOperationDirectly_default;
    runOperationOnMainThread = DefaultImpl::runOperationDirectly_default;
}

} // namespace QB::Host
