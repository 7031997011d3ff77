// Readings of a FROM tree that work which only reads it can share.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"

#include <map>
#include <memory>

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

private:
    std::map<std::pair<const SourceNode*, DatabaseType>, std::shared_ptr<const Detail::SourceScopes>> _built;
    SharedSourceScopes* _outer;
};

} // namespace QB::Tools
