/*
 * Ties callbacks to the life of two objects, the panel and its engine. The engine is held weakly,
 * so engine observers and main-thread jobs look for it again when they run. setEngine has to come
 * before observeEngine, which reads the engine's identifier at once; engineDidSet is called late
 * enough for that.
 */
#include "controls/QBBasePanelViewController.h"

#include "controls/Notifications.h"
#include "controls/Widgets.h"
#include "core/engine/QBEngine_MAC.h"

namespace QB {

QBBasePanelViewController::QBBasePanelViewController(QWidget* parent) : QWidget(parent) {}

QBEngine_MAC* QBBasePanelViewController::engine() const
{
    return _engine;
}

void QBBasePanelViewController::setEngine(QBEngine_MAC* engine)
{
    if (engine == _engine.get())
        return;
    _engine = engine;
    if (engine)
        engineDidSet();
}

void QBBasePanelViewController::observe(std::string_view name, const void* object,
                                        NotificationCenter::Observer observer)
{
    _subscriptions.push_back(observeNotification(name, object, std::move(observer)));
}

void QBBasePanelViewController::observeEngine(std::string_view name, NotificationCenter::Observer observer)
{
    // A later engine may get the address, and with it the identifier, of one that was deleted.
    observe(name, engine()->identifier(), [this, observer = std::move(observer)](const Notification& notification) {
        if (engine())
            observer(notification);
    });
}

void QBBasePanelViewController::runOnMainThread(std::function<void()> job)
{
    // The check runs with the job, not when it is queued, so an engine deleted in between drops
    // the job.
    QB::runOnMainThread(this, [this, job = std::move(job)] {
        if (engine())
            job();
    });
}

} // namespace QB
