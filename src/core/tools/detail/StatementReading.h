// What the checks of every clause of one statement read alike: the FROM items in scope and those that an APPLY hands
// in from around it, the fields that are known of each item, the tables that the host lists, the names that two items
// answer to, the bare names that two items have, and the output names of the select list.
//
// A picture of the moment, read as it is first asked for: it must not outlive a change of the query, of the current
// schema or of the host's lists.
#pragma once

#include "core/model/ComponentsFwd.h"
#include "core/tools/detail/KeptTexts.h"
#include "core/tools/detail/SourceScopes.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace QB {
class QBEngine;
struct QBIdentifierCandidate;
} // namespace QB

namespace QB::Tools::Detail {

class StatementReading {
public:
    using Fields = std::optional<std::vector<std::string>>;

    /// `around` is the statement in whose FROM the statement stands as a subquery, if it is checked; right of an
    /// APPLY the subquery may name the items on its left.
    StatementReading(const SQLSelectStmtComponent& statement, const QBEngine& engine,
                     const SQLSelectStmtComponent* around = nullptr);

    const QBEngine& engine() const { return _engine; }
    const SQLSelectStmtComponent& statement() const { return _statement; }
    const std::shared_ptr<const SourceScopes>& sharedScopes() const { return _sharedScopes; }
    const SourceScopes& scopes() const { return *_sharedScopes; }
    const GoneNames& goneNames() const { return _goneNames; }

    /// The columns of the select list that show their alias.
    const std::unordered_set<const SQLAbstractColumnComponent*>& aliasedColumns() const { return _aliasedColumns; }

    /// Whether the statement stands right of an APPLY, whose left side it may name.
    bool isApplied() const { return _around != nullptr; }
    /// Whether a field of the statement may name the item: one of its FROM or of an APPLY's left side.
    bool isInReach(const SQLAbstractSourceComponent* item) const;
    /// Whether the qualifiers call an item of an APPLY's left side.
    bool callsAppliedItem(const NamePath& qualifiers) const;

    /// The names of the item's fields; none while they are not known.
    const Fields& knownFieldsOf(const SQLAbstractSourceComponent& item) const;
    /// The host's table that the item names, if the host has listed its fields; null for any other item.
    const QBIdentifierCandidate* knownTableOf(const SQLAbstractSourceComponent& item) const;

    /// Whether the host has listed a field of that name for the table, as the server compares names of columns.
    bool listsField(const QBIdentifierCandidate& table, const std::string& name) const;

    /// False only where the host has listed the tables of the table's schema and none of them is called so, as the
    /// server compares names. Names that the server may find beyond what a host lists (its own tables, synonyms, the
    /// other schemas of a search path) count as listed, and so does every name in Oracle and SQL Server.
    bool isListedByHost(const SQLIdentifierSourceComponent& table) const;

    /// The names that more than one item is known to have a field of, once each; none beside a join by names.
    const std::vector<std::string>& ambiguousNames() const;

    /// How many items each name or alias names, by the name as the server compares names of items.
    const std::unordered_map<std::string, int>& itemsByName() const;
    /// Whether two items answer to one name.
    bool hasItemsOfOneName() const;
    std::string nameKey(const std::string& name) const;

private:
    void findAppliedItems(const SQLSelectStmtComponent& around);

    const QBEngine& _engine;
    const SQLSelectStmtComponent& _statement;
    std::shared_ptr<const SourceScopes> _sharedScopes;
    std::unordered_set<const SQLAbstractColumnComponent*> _aliasedColumns;
    std::shared_ptr<const SourceScopes> _around;
    std::pair<int, int> _applied{0, 0}; ///< the positions in `_around` of the items that an APPLY hands in
    GoneNames _goneNames;

    mutable std::unordered_map<const SQLAbstractSourceComponent*, Fields> _fields;
    mutable std::unordered_map<const SQLAbstractSourceComponent*, const QBIdentifierCandidate*> _tables;
    mutable std::optional<std::vector<std::string>> _ambiguousNames;
    mutable std::optional<std::unordered_map<std::string, int>> _itemsByName;
    mutable bool _hasItemsOfOneName = false;
};

} // namespace QB::Tools::Detail
