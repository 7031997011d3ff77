#include "core/tools/detail/StatementReading.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/JoinKinds.h"

#include <algorithm>

namespace QB::Tools::Detail {

StatementReading::StatementReading(const SQLSelectStmtComponent& statement, const QBEngine& engine,
                                   const SQLSelectStmtComponent* around)
    : _engine(engine), _statement(statement), _sharedScopes(SharedSourceScopes::of(engine, statement.from.root.get())),
      _goneNames(engine, statement)
{
    for (const auto& column : statement.select.columns) {
        if (showsAlias(*column))
            _aliasedColumns.insert(column.get());
    }
    if (around)
        findAppliedItems(*around);
}

void StatementReading::findAppliedItems(const SQLSelectStmtComponent& around)
{
    std::shared_ptr<const SourceScopes> shared = SharedSourceScopes::of(_engine, around.from.root.get());
    const SourceScopes& scopes = *shared;
    const auto isOurs = [&](const SQLAbstractSourceComponent* item) {
        const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(item);
        return subquery && subquery->statement.get() == &_statement;
    };
    const auto subquery = std::ranges::find_if(scopes.items(), isOurs);
    if (subquery == scopes.items().end())
        return;
    const int position = scopes.positionOf(*subquery);
    for (const SQLJoinSourceNodeComponent* join : scopes.joins()) {
        const SourceScopes::Reach& reach = *scopes.reachOf(join);
        if (appliesRightSide(*join) && position >= reach.split && position < reach.end) {
            _applied = {reach.begin, reach.split};
            _around = std::move(shared);
            return;
        }
    }
}

bool StatementReading::isInReach(const SQLAbstractSourceComponent* item) const
{
    if (scopes().contains(item))
        return true;
    const int position = _around ? _around->positionOf(item) : SourceScopes::NoPosition;
    return position != SourceScopes::NoPosition && position >= _applied.first && position < _applied.second;
}

bool StatementReading::callsAppliedItem(const NamePath& qualifiers) const
{
    return _around && isInReach(_around->itemCalled(qualifiers));
}

const StatementReading::Fields& StatementReading::knownFieldsOf(const SQLAbstractSourceComponent& item) const
{
    const auto [found, isNew] = _fields.try_emplace(&item);
    if (!isNew)
        return found->second;
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item))
        found->second = obtainKnownSubqueryFieldList(&_engine, subquery);
    else if (const QBIdentifierCandidate* table = knownTableOf(item))
        found->second = table->childNames();
    return found->second;
}

const QBIdentifierCandidate* StatementReading::knownTableOf(const SQLAbstractSourceComponent& item) const
{
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(&item))
        return nullptr;
    const auto [found, isNew] = _tables.try_emplace(&item);
    if (isNew) {
        const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(&item, &_engine, true).candidate;
        found->second = table && !table->children.empty() ? table : nullptr;
    }
    return found->second;
}

const std::vector<std::string>& StatementReading::ambiguousNames() const
{
    if (_ambiguousNames)
        return *_ambiguousNames;
    _ambiguousNames.emplace();
    // USING and NATURAL make one column of the fields that they match by name.
    if (std::ranges::any_of(scopes().joins(), [](const auto* join) { return matchesByName(*join); }))
        return *_ambiguousNames;

    // Names that the server takes as one are one key, so that a long join does not compare every pair of fields. Each
    // key holds the position of the first item that has such a field, until a later one has one too. The names stay
    // where the host or the subquery's reading has them while this lives.
    constexpr int Ambiguous = -1;
    const DatabaseType type = _engine.databaseType();
    std::unordered_map<std::string_view, int, ColumnNameHash, ColumnNameEqual> firstItems(0, ColumnNameHash{type},
                                                                                          ColumnNameEqual{type});
    // A table may list a field twice; it counts once.
    const auto note = [&](const std::string& field, int position) {
        const auto [first, isNew] = firstItems.try_emplace(field, position);
        if (!isNew && first->second != position && first->second != Ambiguous) {
            first->second = Ambiguous;
            _ambiguousNames->push_back(field);
        }
    };
    for (int position = 0; const SQLAbstractSourceComponent* item : scopes().items()) {
        ++position;
        // The fields of a table are read where the host listed them: a long join has thousands.
        if (const QBIdentifierCandidate* table = knownTableOf(*item)) {
            for (const QBIdentifierCandidate* field : table->children)
                note(field->name, position);
        } else if (const Fields& fields = knownFieldsOf(*item)) {
            for (const std::string& field : *fields)
                note(field, position);
        }
    }
    return *_ambiguousNames;
}

std::string StatementReading::nameKey(const std::string& name) const
{
    return ignoresCaseOfSourceNames(_engine.databaseType()) ? String::convertToUpperStdString(name) : name;
}

const std::unordered_map<std::string, int>& StatementReading::itemsByName() const
{
    // Each name has one count, so that a long join is read once.
    if (!_itemsByName) {
        _itemsByName.emplace();
        for (const SQLAbstractSourceComponent* item : scopes().items()) {
            const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(item);
            if (int& count = (*_itemsByName)[nameKey(table && item->alias.empty() ? table->name : item->alias)];
                ++count > 1)
                _hasItemsOfOneName = true;
        }
    }
    return *_itemsByName;
}

bool StatementReading::hasItemsOfOneName() const
{
    itemsByName();
    return _hasItemsOfOneName;
}

} // namespace QB::Tools::Detail
