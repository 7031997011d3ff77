/*
 * Drives the running animations from one repeating timer. Playing an animation lists it and starts
 * the timer, each tick sets its progress from its own clock and calls back, and the last one to
 * stop also stops the timer. An animation and its timer point at each other, so whichever is
 * destroyed first unhooks itself from the other.
 */
#include "diagram/widgets/QBGXAnimationTimer.h"

#include <algorithm>

namespace QB::DiagramGX {

namespace {

constexpr int FrameInterval = 33;
constexpr double MillisecondsPerSecond = 1000;

} // namespace

QBGXAnimation::QBGXAnimation(double durationInSeconds, std::function<void()> frameCallback)
    : _duration(durationInSeconds), _frameCallback(std::move(frameCallback))
{}

void QBGXAnimation::stop()
{
    if (_owner)
        _owner->stopAnimation(*this);
}

QBGXAnimationTimer::QBGXAnimationTimer(const GXObject& diagram) : _timer(diagram, [this] { tick(); }) {}

QBGXAnimationTimer::~QBGXAnimationTimer()
{
    for (QBGXAnimation* animation : _animations)
        animation->_owner = nullptr;
}

void QBGXAnimationTimer::playAnimation(QBGXAnimation& animation)
{
    // Takes a running animation off its list first, so that it is never listed twice.
    animation.stop();
    _animations.push_back(&animation);
    animation._owner = this;
    animation._progress = 0;
    animation._clock.start();
    _timer.start(FrameInterval);
    animation._frameCallback();
}

void QBGXAnimationTimer::stopAnimation(QBGXAnimation& animation)
{
    animation._owner = nullptr;
    std::erase(_animations, &animation);
    if (_animations.empty())
        _timer.stop();
}

void QBGXAnimationTimer::tick()
{
    // A copy, because stopAnimation erases from the list during the loop.
    for (QBGXAnimation* animation : std::vector(_animations)) {
        const double elapsed = static_cast<double>(animation->_clock.elapsed()) / MillisecondsPerSecond;
        animation->_progress = std::min(elapsed / animation->_duration, 1.0);
        // Stopped before the callback, so the last call finds isRunning() false and may play the
        // animation again.
        if (animation->_progress == 1)
            stopAnimation(*animation);
        animation->_frameCallback();
    }
}

} // namespace QB::DiagramGX
