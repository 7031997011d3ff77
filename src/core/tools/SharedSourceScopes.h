// Readings of a FROM tree that work which only reads it can share.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"

#include <map>
#include <memory>

namespace QB {
class QBEngine;
}

namespace QB::Tools {

namespace Detail {
class SourceScopes;
}

/// While one lives, the scopes of a FROM tree are built once on this thread, and every reading of them shares them: for
/// work that adds, removes and renames no item of the trees it reads. Those inside another share the outer one's.
class SharedSourceScopes {
public:
    SharedSourceScopes();
    ~SharedSourceScopes();
    SharedSourceScopes(const SharedSourceScopes&) = delete;
    SharedSourceScopes& operator=(const SharedSourceScopes&) = delete;

    /// Built anew unless one lives.
    static std::shared_ptr<const Detail::SourceScopes> of(const SourceNode* root, DatabaseType type = DatabaseTypeNone);

    /// The same for a tree of the engine's query, which are also kept until the query changes, so that the checks of
    /// every panel read a long FROM clause once for each change.
    static std::shared_ptr<const Detail::SourceScopes> of(const QBEngine& engine, const SourceNode* root);
    /// The same, read with the rules of `type` rather than the engine's.
    static std::shared_ptr<const Detail::SourceScopes> of(const QBEngine& engine, const SourceNode* root,
                                                          DatabaseType type);

    /// Shares those while this lives.
    void share(const std::shared_ptr<const Detail::SourceScopes>& scopes, const SourceNode* root, DatabaseType type);

private:
    using Key = std::pair<const SourceNode*, DatabaseType>;
    using Built = std::map<Key, std::shared_ptr<const Detail::SourceScopes>>;

    static std::shared_ptr<const Detail::SourceScopes>& slotFor(Built& built, const SourceNode* root,
                                                                DatabaseType type);

    Built _built;
    SharedSourceScopes* _outer;
};

} // namespace QB::Tools
