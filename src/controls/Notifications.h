// The notifications, keys and drag types through which the parts of the window hear of each other.
// "The window" is the `QueryBuilderWindowController`, which any view in it reaches as `window()`.

#pragma once

#include "core/base/NotificationCenter.h"

namespace QB {

/// From the window, at the start of Build and of Build and Run.
inline constexpr char QBWindowReadyToBuildNotification[] = "QBWindowReadyToBuildNotification";

/// From the window, right before it ends.
inline constexpr char QBWindowReadyToCloseNotification[] = "QBWindowReadyToCloseNotification";

/// With the engine's identifier as object, whenever a panel's invalid components may have changed.
inline constexpr char QBInvalidElementCountDidChangeNotification[] = "QBInvalidElementCountDidChangeNotification";

/// With the window as object: asks it to show the tab of the clause whose number is under the key.
inline constexpr char PanelJumpDidRequestNotification[] = "PanelJumpDidRequestNotification";
inline constexpr char PanelJumpTargetKey[] = "PanelJumpTargetKey";

/// With the window as object: asks the condition pickers not to mark, for now, the slot that is under the key.
inline constexpr char QBExcludeInvalidElementDidRequestNotification[] = "QBExcludeInvalidElementDidRequestNotification";
inline constexpr char QBExcludeInvalidElementDidRequestKey[] = "QBExcludeInvalidElementDidRequestKey";

/// From a condition picker whose conditions have changed; the key holds 1.
inline constexpr char QBConditionListChangeNotification[] = "QBConditionListChangeNotification";
inline constexpr char QBConditionListDisplayJoinHeaderKey[] = "displayJoinHeaderChangeDict";

/// From the navigation bar; the key holds the index of the clicked layer.
inline constexpr char QBNavigationBarLayerClickedNotification[] = "QBNavigationBarLayerClickedNotification";
inline constexpr char QBNavigationBarLayerKey[] = "QBNavigationBarLayerKey";

/// From a widget in a popover: both close that popover as confirmed.
inline constexpr char QBInputPopoverCloseDidRequestNotification[] = "QBInputPopoverCloseDidRequestNotification";
inline constexpr char QBColumnSelectionTextViewDidEndEditingNotification[] =
    "QBColumnSelectionTextViewDidEndEditingNotification";

/// With the tab widget of a `QBTabBarView` as object.
inline constexpr char QBTabViewSelectionDidChangeNotification[] = "QBTabViewSelectionDidChangeNotification";

/// From a `QBBaseView`; the first holds the new window, if there is one, under the key.
inline constexpr char QBBaseViewWillMoveToWindowNotification[] = "QBBaseViewWillMoveToWindowNotification";
inline constexpr char QBBaseViewDidMoveToWindowNotification[] = "QBBaseViewDidMoveToWindowNotification";
inline constexpr char QBBaseViewNewWindowKey[] = "newWindow";

/// The formats of drags. They only mark a drag; what is dragged stays with the view that it comes from.
inline constexpr char QBDiagramObjectTreePasteBoardType[] = "QBDiagramObjectTreePasteBoardType";
inline constexpr char QBSourceColumnPasteBoardType[] = "QBSourceColumnPasteBoardType";
inline constexpr char QBColumnOrderPasteBoardType[] = "QBColumnOrderPasteBoardType";
inline constexpr char QBConditionPickerPasteBoardType[] = "QBConditionPickerPasteBoardType";

inline void postNotification(std::string_view name, const void* object, PropertyMap values = {})
{
    NotificationCenter::defaultCenter().post(name, object, {std::move(values)});
}

/// A null `object` hears everyone.
[[nodiscard]] inline Subscription observeNotification(std::string_view name, const void* object,
                                                      NotificationCenter::Observer observer)
{
    return NotificationCenter::defaultCenter().addObserver(name, object, std::move(observer));
}

} // namespace QB
