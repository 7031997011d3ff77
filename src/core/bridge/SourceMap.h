#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"

#include <string>
#include <unordered_map>

namespace QB::QBQueryParser_Private {

/// The FROM items of one SELECT, by the name that its columns call them: the alias, or else a table's own name.
class SourceMap {
public:
    explicit SourceMap(DatabaseType type);

    /// Takes a leaf, or a bracket with an alias. An item without a name is only counted.
    void add(SQLAbstractSourceComponent* source);

    /// The one item that the qualifiers name; null when there is none or more than one.
    SQLAbstractSourceComponent* find(const NamePath& qualifiers) const;
    /// The item that every unqualified field belongs to; null unless FROM has just one, and that has a name.
    SQLAbstractSourceComponent* lone() const { return _itemCount == 1 ? _lastAdded : nullptr; }

private:
    void extend(std::string& key, const std::string& name) const;

    bool _ignoresCase;
    int _itemCount = 0;
    SQLAbstractSourceComponent* _lastAdded = nullptr;
    /// A table is here under each ending of its name: `t`, `s.t`. Null marks a name that several items share.
    std::unordered_map<std::string, SQLAbstractSourceComponent*> _byName;
};

} // namespace QB::QBQueryParser_Private
