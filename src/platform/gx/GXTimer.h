// GXTimer ticks on the main thread. Each tick is an event of the owner's control, so it may remove its own owner.
#pragma once

#include <QTimer>

#include <functional>

namespace QB {

class GXObject;

class GXTimer {
public:
    /// `owner` holds the timer. The timer stops when the owner is on no diagram any more.
    GXTimer(const GXObject& owner, std::function<void()> tick);

    /// Leaves a running timer running.
    void start(int intervalInMilliseconds);
    void stop() { _timer.stop(); }
    bool isRunning() const { return _timer.isActive(); }

private:
    QTimer _timer;
};

} // namespace QB
