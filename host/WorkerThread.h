#pragma once

#include <QObject>
#include <QThreadPool>

namespace QB::Host {

/// While it lives, the library's background jobs run on one thread of their own and its main-thread jobs go through
/// the application's event queue. Create it before the engine, so that it outlives it.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();

private:
    QObject _mainThreadQueue;
    QThreadPool _pool;
};

} // namespace QB::Host
