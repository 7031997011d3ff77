// QBGXAnimationTimer is the clock of a diagram's animations. It only runs while one of them does.
#pragma once

#include "platform/gx/GXTimer.h"

#include <QElapsedTimer>

#include <vector>

namespace QB::DiagramGX {

class QBGXAnimationTimer;

class QBGXAnimation {
public:
    /// `frameCallback` runs at the start, at every tick and a last time when the animation has ended.
    QBGXAnimation(double durationInSeconds, std::function<void()> frameCallback);
    QBGXAnimation(const QBGXAnimation&) = delete;
    QBGXAnimation& operator=(const QBGXAnimation&) = delete;
    ~QBGXAnimation() { stop(); }

    bool isRunning() const { return _owner != nullptr; }
    /// From 0 to 1, as of the last tick.
    double progress() const { return _progress; }
    void stop();

private:
    friend class QBGXAnimationTimer;

    double _duration;
    std::function<void()> _frameCallback;
    QBGXAnimationTimer* _owner = nullptr;
    QElapsedTimer _clock;
    double _progress = 0;
};

class QBGXAnimationTimer {
public:
    explicit QBGXAnimationTimer(const GXObject& diagram);
    ~QBGXAnimationTimer();

    /// An animation that is running starts again.
    void playAnimation(QBGXAnimation& animation);
    void stopAnimation(QBGXAnimation& animation);

private:
    void tick();

    GXTimer _timer;
    std::vector<QBGXAnimation*> _animations;
};

} // namespace QB::DiagramGX
