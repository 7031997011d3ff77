// A field or a star, by itself or inside one aggregate function.
// When the target of one of its references is gone it prints as unbound, and `expired()` tells validation so.
#pragma once

#include "core/base/WeakRef.h"
#include "core/model/columns/SQLAbstractColumnComponent.h"
#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

class SQLFieldColumnComponent final : public SQLAbstractColumnComponent {
public:
    WeakRef<SQLAbstractSourceComponent> source;      ///< the FROM item it is bound to
    NamePath path;                                   ///< its qualifiers, ending with the table's name or alias
    WeakRef<SQLAbstractColumnComponent> aliasColumn; ///< the select-list column whose alias it stands for
    bool isWildcard = false;                         ///< a star, which has no name
    std::string name;
    std::string aggregate; ///< SUM, MAX, MIN, AVG or COUNT; empty for none
};

} // namespace QB::Component::SQL
