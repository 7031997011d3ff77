// The items whose columns each join by names (USING or NATURAL) of a FROM clause may match. An edit that takes such
// an item away leaves the join matching the columns of another item, or none: the join then waits, marked, until the
// user picks its type or its list again.
#pragma once

#include "core/base/QBInstanceIdPool.h"
#include "core/model/ClauseElements.h"

#include <vector>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

/// Made around one edit of FROM, inside its modification.
class JoinMatchWatch {
public:
    JoinMatchWatch(const ELEMSQLSourceExpr& from, const QBEngine& engine);

    /// Notes the loss on each join by names that is still there and has lost an item that it may have matched.
    void finish(const ELEMSQLSourceExpr& from) const;

private:
    struct Watched {
        QBInstanceIdPool::Id join;
        std::vector<QBInstanceIdPool::Id> items; ///< that may give it a matched column
    };
    std::vector<Watched> _joins;
};

} // namespace QB::Tools::Detail
