#include "platform/gx/GXTimer.h"

#include "platform/gx/GXControl.h"
#include "platform/gx/GXObject.h"

namespace QB {

GXTimer::GXTimer(const GXObject& owner, std::function<void()> tick)
{
    // Qt keeps a slot alive while it runs, even if that destroys the timer.
    QObject::connect(&_timer, &QTimer::timeout, [this, &owner, tick = std::move(tick)] {
        if (GXControl* control = owner.getControl())
            control->runEvent(tick);
        else
            stop();
    });
}

void GXTimer::start(int intervalInMilliseconds)
{
    if (!isRunning())
        _timer.start(intervalInMilliseconds);
}

} // namespace QB
