// Which columns of the FROM items a join by names leaves out of a bare star and a bare name. USING and NATURAL make one
// column of each pair that they match, and the servers count that column as one side's own (see `mergedSideOf`): the
// column of the other side is in no bare star, and a bare name of the select list or GROUP BY does not stand for it.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"

#include <optional>
#include <string>
#include <vector>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

class SourceScopes;

/// The names of the item's fields, as the host or the subquery tells them; none while they are not known.
std::optional<std::vector<std::string>> knownFieldsOf(const QBEngine& engine, const SQLAbstractSourceComponent& item);

class MergedColumns {
public:
    /// A picture of the moment, as the scopes are.
    MergedColumns(const SourceScopes& scopes, const QBEngine& engine);

    /// Whether a join by names stands its merged column in the place of the item's column of that name. A NATURAL
    /// join whose other side may have the name, as far as its fields are known, merges it.
    bool leavesOut(const SQLAbstractSourceComponent& item, const std::string& name) const;

private:
    /// Whether the USING list of the join holds the name.
    bool listsName(const SQLJoinSourceNodeComponent& join, const std::string& name) const;
    /// Whether an item between the positions has a field of the name, or may have while its fields are not known.
    bool mayGiveField(int begin, int end, const std::string& name) const;

    const SourceScopes& _scopes;
    const QBEngine& _engine;
    DatabaseType _type;
    std::vector<const SQLJoinSourceNodeComponent*> _byName; ///< the joins by names, left to right
};

} // namespace QB::Tools::Detail
