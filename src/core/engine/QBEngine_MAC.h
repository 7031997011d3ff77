// The engine that a host creates. It posts its notices through the default notification centre, with `identifier()`
// as their sender, and hands the message of a refused text to the host's error hook.
#pragma once

#include "core/base/NotificationCenter.h"
#include "core/engine/QBEngine.h"

namespace QB {

class QBEngine_MAC : public QBEngine {
public:
    /// What an observer subscribes with in order to hear only this engine.
    const void* identifier() const { return this; }

protected:
    void notified(const std::string& name, const PropertyMap* payload) override;
};

// The names under which the notices are posted. Unless one says otherwise, its user information is the payload.

/// Posted only when the type changed, and without user information.
inline constexpr auto& DatabaseServerDidChangeNotification = DatabaseServerChangedNotification;
inline constexpr auto& CurrentSchemaDidChangeNotification = CurrentSchemaChangedNotification;
inline constexpr auto& IdentifierCandidateChildrenUpdateDidBeginNotification =
    IdentifierCandidateChildrenUpdateBegunNotification;
inline constexpr auto& IdentifierCandidateChildrenUpdateDidEndNotification =
    IdentifierCandidateChildrenUpdateEndedNotification;
inline constexpr auto& IdentifierCandidateWalkDidEndNotification = IdentifierCandidateWalkEndedNotification;

/// Carries the list ComponentModifiedNotificationKeyChanged and the pointer ComponentModifiedNotificationKeySender.
inline constexpr auto& TopLevelQueryComponentElementDidModifyNotification =
    TopLevelQueryComponentElementModifiedNotification;
inline constexpr auto& TopLevelQueryComponentLayerDidChangeNotification =
    TopLevelQueryComponentLayerChangedNotification;
inline constexpr auto& ComponentFocusDidChangeNotification = ComponentFocusChangedNotification;
inline constexpr auto& ComponentIdentifierDidUpdateNotification = ComponentIdentifierUpdatedNotification;

inline constexpr char IdentifierCandidateNotificationKeyCandidate[] = "ident";
inline constexpr char ComponentIdentifierNotificationKeyComponent[] = "component";
inline constexpr char ComponentModifiedNotificationKeyChanged[] = "ComponentModifiedNotificationKeyChanged";
inline constexpr char ComponentModifiedNotificationKeySender[] = "ComponentModifiedNotificationKeySender";

/// Whether a TopLevelQueryComponentElementDidModifyNotification names that clause.
bool namesElement(const Notification& notification, TopLevelQueryComponentElementEnum element);

} // namespace QB
