// The notices of QBEngine::notifyChange, with the keys of their payloads. All are sent on the main thread.
#pragma once

namespace QB {

/// "dbTypeChanged" and "dbVersionChanged", each 0 or 1.
inline constexpr char DatabaseServerChangedNotification[] = "DatabaseServerChangedNotification";

inline constexpr char CurrentSchemaChangedNotification[] = "CurrentSchemaChangedNotification";

/// "ident": the candidate whose children are refreshed, null for the root. Each begun notice has its ended notice.
inline constexpr char IdentifierCandidateChildrenUpdateBegunNotification[] =
    "IdentifierCandidateChildrenUpdateBegunNotification";
inline constexpr char IdentifierCandidateChildrenUpdateEndedNotification[] =
    "IdentifierCandidateChildrenUpdateEndedNotification";

/// No payload: a walk over requested candidates has ended, having refreshed at least one. Sent after the last ended
/// notice of the walk; requests that found their children there already send none.
inline constexpr char IdentifierCandidateWalkEndedNotification[] = "IdentifierCandidateWalkEndedNotification";

/// After a pop, "poppedLayer": the statement that was left.
inline constexpr char TopLevelQueryComponentLayerChangedNotification[] =
    "TopLevelQueryComponentLayerChangedNotification";

/// "layer", "sender", "elements.size", and the changed clauses as "elements[0]" and onward.
inline constexpr char TopLevelQueryComponentElementModifiedNotification[] =
    "TopLevelQueryComponentElementModifiedNotification";

/// "message": why a text was refused.
inline constexpr char ParsingQueryUnsupportedNotification[] = "ParsingQueryUnsupportedNotification";

/// "component": the source that now names another table.
inline constexpr char ComponentIdentifierUpdatedNotification[] = "ComponentIdentifierUpdatedNotification";

/// "sender", "component", and "focused" as 0 or 1.
inline constexpr char ComponentFocusChangedNotification[] = "ComponentFocusChangedNotification";

} // namespace QB
