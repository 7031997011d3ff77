// QBGXContext is the one channel through which the diagram's objects ask their owner to act on the query. Triggering
// a callback that is not registered does nothing.
#pragma once

#include "platform/gx/GXContext.h"

#include <functional>
#include <string>
#include <vector>

namespace QB::DiagramGX {

class QBGXBaseItemBody;
class QBGXItem;
class QBGXJoinLink;
class QBGXObject;

/// A row of an item's field list. An empty name is the row of all fields.
struct QBGXItemField {
    QBGXItem* item = nullptr;
    std::string name;
};

class QBGXContext : public GXContext {
public:
    using WillRemoveItems = std::function<void(const std::vector<QBGXItem*>&)>;
    using WillRemoveJoinLinks = std::function<void(const std::vector<QBGXJoinLink*>&)>;
    using ChangeObjectSelection = std::function<void(QBGXObject&, bool selected)>;
    using RequestMakeJoinLinkIfNecessary = std::function<void(const QBGXItemField& from, const QBGXItemField& to)>;
    using RequestEditAlias = std::function<void(QBGXBaseItemBody&)>;
    using RequestEditJoin = std::function<void(QBGXJoinLink&)>;
    using RequestChangeDiagramHintVisibility = std::function<void(bool diagramIsEmpty)>;

    void registerWillRemoveItemsCallback(WillRemoveItems callback) { _willRemoveItems = std::move(callback); }
    void registerWillRemoveJoinLinksCallback(WillRemoveJoinLinks callback) { _willRemoveLinks = std::move(callback); }
    void registerChangeObjectSelectionCallback(ChangeObjectSelection callback) { _select = std::move(callback); }
    void registerRequestMakeJoinLinkIfNecessaryCallback(RequestMakeJoinLinkIfNecessary callback);
    void registerRequestEditAliasCallback(RequestEditAlias callback) { _editAlias = std::move(callback); }
    void registerRequestEditJoinCallback(RequestEditJoin callback) { _editJoin = std::move(callback); }
    void registerRequestChangeDiagramHintVisibilityCallback(RequestChangeDiagramHintVisibility callback);

    void triggerWillRemoveItemsCallback(const std::vector<QBGXItem*>& items) const;
    void triggerWillRemoveJoinLinksCallback(const std::vector<QBGXJoinLink*>& links) const;
    void triggerChangeObjectSelectionCallback(QBGXObject& object, bool selected) const;
    void triggerRequestMakeJoinLinkIfNecessaryCallback(const QBGXItemField& from, const QBGXItemField& to) const;
    /// These two end the running gesture, since its release will go to the editor that opens.
    void triggerRequestEditAliasCallback(QBGXBaseItemBody& body) const;
    void triggerRequestEditJoinCallback(QBGXJoinLink& link) const;
    void triggerRequestChangeDiagramHintVisibilityCallback(bool diagramIsEmpty) const;

private:
    void resetCapture() const;

    WillRemoveItems _willRemoveItems;
    WillRemoveJoinLinks _willRemoveLinks;
    ChangeObjectSelection _select;
    RequestMakeJoinLinkIfNecessary _makeJoinLink;
    RequestEditAlias _editAlias;
    RequestEditJoin _editJoin;
    RequestChangeDiagramHintVisibility _changeHintVisibility;
};

} // namespace QB::DiagramGX
