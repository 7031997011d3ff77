// What every panel of the window has: the engine it works on, and subscriptions that end with the panel.

#pragma once

#include "core/base/NotificationCenter.h"
#include "core/base/WeakRef.h"

#include <QWidget>

namespace QB {

class QBEngine_MAC;

class QBBasePanelViewController : public QWidget {
    Q_OBJECT

public:
    explicit QBBasePanelViewController(QWidget* parent = nullptr);

    /// Null until it is set, and again once the host has deleted it.
    QBEngine_MAC* engine() const;

    /// For the panel's owner, once. Giving the same engine again does nothing.
    void setEngine(QBEngine_MAC* engine);

protected:
    /// An override calls its base class first.
    virtual void engineDidSet() {}

    /// Observes for as long as the panel lives. A null `object` hears everyone.
    void observe(std::string_view name, const void* object, NotificationCenter::Observer observer);

    /// Observes what is posted for this panel's engine, and for no other.
    void observeEngine(std::string_view name, NotificationCenter::Observer observer);

    /// Runs `job` through the host's main-thread hook, unless the panel or its engine is gone by then.
    void runOnMainThread(std::function<void()> job);

private:
    WeakRef<QBEngine_MAC> _engine;
    std::vector<Subscription> _subscriptions;
};

} // namespace QB
