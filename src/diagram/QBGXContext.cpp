/*
 * Stores one callback for each kind of request and forwards the diagram's triggers to them. The
 * triggers share callIfSet, which skips an empty callback, and the two edit requests first give up
 * the mouse capture through the control.
 */
#include "diagram/QBGXContext.h"

#include "platform/gx/GXControl.h"

namespace QB::DiagramGX {

namespace {

// Arguments are taken as lvalue references, so the callback gets the very object that the trigger
// was given, and a temporary can't be passed.
template <class Function, class... Arguments>
void callIfSet(const Function& function, Arguments&... arguments)
{
    if (function)
        function(arguments...);
}

} // namespace

void QBGXContext::registerRequestMakeJoinLinkIfNecessaryCallback(RequestMakeJoinLinkIfNecessary callback)
{
    // A later registration replaces the earlier one, and an empty function switches the request
    // off.
    _makeJoinLink = std::move(callback);
}

void QBGXContext::registerRequestChangeDiagramHintVisibilityCallback(RequestChangeDiagramHintVisibility callback)
{
    _changeHintVisibility = std::move(callback);
}

void QBGXContext::triggerWillRemoveItemsCallback(const std::vector<QBGXItem*>& items) const
{
    callIfSet(_willRemoveItems, items);
}

void QBGXContext::triggerWillRemoveJoinLinksCallback(const std::vector<QBGXJoinLink*>& links) const
{
    callIfSet(_willRemoveLinks, links);
}

void QBGXContext::triggerChangeObjectSelectionCallback(QBGXObject& object, bool selected) const
{
    callIfSet(_select, object, selected);
}

void QBGXContext::triggerRequestMakeJoinLinkIfNecessaryCallback(const QBGXItemField& from,
                                                                const QBGXItemField& to) const
{
    callIfSet(_makeJoinLink, from, to);
}

void QBGXContext::triggerRequestEditAliasCallback(QBGXBaseItemBody& body) const
{
    // Has to come before the callback, which is where the editor opens.
    resetCapture();
    callIfSet(_editAlias, body);
}

void QBGXContext::triggerRequestEditJoinCallback(QBGXJoinLink& link) const
{
    resetCapture();
    callIfSet(_editJoin, link);
}

void QBGXContext::triggerRequestChangeDiagramHintVisibilityCallback(bool diagramIsEmpty) const
{
    callIfSet(_changeHintVisibility, diagramIsEmpty);
}

void QBGXContext::resetCapture() const
{
    // Without a control this step is skipped, and the edit request still goes out.
    if (GXControl* control = getControl())
        control->resetCapture();
}

} // namespace QB::DiagramGX
