// The one way in which a value is edited in a popover. A click outside confirms, so merely looking at a value must
// not rewrite it: an edit is applied only when the user has changed something, and only while its target exists.

#pragma once

#include "core/base/WeakRef.h"
#include "core/model/AbstractQueryComponent.h"

#include <QRect>

#include <functional>

class QWidget;

namespace QB {

class QBInputPopover;

struct PopoverEdit {
    QWidget* editor = nullptr; ///< taken over by the popover, and still alive in the three functions
    bool withMargin = false;

    QWidget* anchor = nullptr; ///< what the popover points at; its owner when null
    QRect anchorRect;          ///< a part of the anchor; all of it when null
    Qt::Edge edge = Qt::BottomEdge;

    WeakRef<AbstractQueryComponent> target; ///< what is edited; left unset when something is added

    std::function<bool()> isChanged; ///< may be empty, which counts as changed
    std::function<void()> apply;     ///< may be empty, for an editor that changes the query as it goes
    /// May be empty. False keeps the popover open when the user confirms a change, having told them why.
    std::function<bool()> accepts;
    std::function<void()> finish; ///< may be empty; runs last, however the popover was closed
};

/// Shows the popover and returns. If `owner` is destroyed first, none of the edit's functions runs.
QBInputPopover* runPopoverEdit(QWidget* owner, PopoverEdit edit);

/// An edit of one line, such as an alias; its `editor` is a `QBPopoverTextField`. `apply` gets the text as typed.
/// `name` says in the empty field what is asked for.
PopoverEdit textEdit(QWidget* anchor, const QString& name, const std::string& text,
                     std::function<void(const std::string&)> apply);

} // namespace QB
