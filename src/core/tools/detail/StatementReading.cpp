#include "core/tools/detail/StatementReading.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/JoinKinds.h"

#include <algorithm>

namespace QB::Tools::Detail {

namespace {

/// The names of the fields that the host has listed, numbered as the server compares names of columns, so that a long
/// join compares numbers. Kept while the host's lists stay the same.
struct ListedNames {
    QBInstanceIdPool::Id engine = QBInstanceIdPool::NoId;
    std::uint64_t candidateCount = 0;
    DatabaseType type = DatabaseTypeNone;
    std::unordered_map<std::string, int, ColumnNameHash, ColumnNameEqual> numbers;
    std::vector<const std::string*> names; ///< by number, as first listed
    /// The numbers of each table's fields, in order and once each.
    std::unordered_map<const QBIdentifierCandidate*, std::vector<int>> tables;
    /// The children of each node by name, the first of each name.
    std::unordered_map<const QBIdentifierCandidate*, std::unordered_map<std::string_view, QBIdentifierCandidate*>>
        children;
    /// The names of the children of each node as the server compares names of tables, so that each item of a long
    /// join finds its table at once.
    std::unordered_map<const QBIdentifierCandidate*, std::unordered_set<std::string>> childKeys;

    static ListedNames& of(const QBEngine& engine);
    int numberOf(const std::string& name);
    const std::vector<int>& numbersOf(const QBIdentifierCandidate& table);
    /// As `QBIdentifierCandidate::childNamed`.
    QBIdentifierCandidate* childNamed(const QBIdentifierCandidate& node, const std::string& name);
    /// Whether a child of the node has the name, as the server compares names of tables.
    bool listsChild(const QBIdentifierCandidate& node, const std::string& name);
};

thread_local ListedNames listedNames;

ListedNames& ListedNames::of(const QBEngine& engine)
{
    ListedNames& listed = listedNames;
    const DatabaseType type = engine.databaseType();
    if (listed.engine != engine.id() || listed.candidateCount != engine.candidateChangeCount() || listed.type != type) {
        listed.tables.clear();
        listed.children.clear();
        listed.childKeys.clear();
        listed.names.clear();
        listed.numbers = decltype(numbers)(0, ColumnNameHash{type}, ColumnNameEqual{type});
        listed.engine = engine.id();
        listed.candidateCount = engine.candidateChangeCount();
        listed.type = type;
    }
    return listed;
}

int ListedNames::numberOf(const std::string& name)
{
    const auto [found, isNew] = numbers.try_emplace(name, static_cast<int>(names.size()));
    if (isNew)
        names.push_back(&found->first);
    return found->second;
}

const std::vector<int>& ListedNames::numbersOf(const QBIdentifierCandidate& table)
{
    const auto [found, isNew] = tables.try_emplace(&table);
    if (isNew) {
        for (const QBIdentifierCandidate* field : table.children)
            found->second.push_back(numberOf(field->name));
        // A table may list a field twice; it counts once.
        std::ranges::sort(found->second);
        found->second.erase(std::ranges::unique(found->second).begin(), found->second.end());
    }
    return found->second;
}

QBIdentifierCandidate* ListedNames::childNamed(const QBIdentifierCandidate& node, const std::string& name)
{
    const auto [found, isNew] = children.try_emplace(&node);
    if (isNew) {
        for (QBIdentifierCandidate* child : node.children)
            found->second.try_emplace(child->name, child);
    }
    const auto child = found->second.find(name);
    return child == found->second.end() ? nullptr : child->second;
}

std::string tableNameKey(DatabaseType type, const std::string& name)
{
    return ignoresCaseOfSourceNames(type) ? String::convertToUpperStdString(name) : name;
}

bool ListedNames::listsChild(const QBIdentifierCandidate& node, const std::string& name)
{
    const auto [found, isNew] = childKeys.try_emplace(&node);
    if (isNew) {
        for (const QBIdentifierCandidate* child : node.children)
            found->second.insert(tableNameKey(type, child->name));
    }
    return found->second.contains(tableNameKey(type, name));
}

} // namespace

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
        const auto* subquery = exactCast<SQLSubquerySourceComponent>(item);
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
    if (const auto* subquery = exactCast<SQLSubquerySourceComponent>(&item))
        found->second = obtainKnownSubqueryFieldList(&_engine, subquery);
    else if (const QBIdentifierCandidate* table = knownTableOf(item))
        found->second = table->childNames();
    return found->second;
}

const QBIdentifierCandidate* StatementReading::knownTableOf(const SQLAbstractSourceComponent& item) const
{
    const auto* source = exactCast<SQLIdentifierSourceComponent>(&item);
    if (!source)
        return nullptr;
    const auto [found, isNew] = _tables.try_emplace(&item);
    if (isNew) {
        // As the table's candidate is looked for: in the schema that its qualifier names, or else the current one.
        ListedNames& listed = ListedNames::of(_engine);
        const QBIdentifierCandidate* root = _engine.identifierCandidateRootNode();
        const QBIdentifierCandidate* schema =
            root ? listed.childNamed(*root, source->schemaName(_engine.currentSchema())) : nullptr;
        const QBIdentifierCandidate* table = schema ? listed.childNamed(*schema, source->name) : nullptr;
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

    // Names that the server takes as one have one number, so that a long join does not compare every pair of fields.
    // Each number holds the position of the first item that has such a field, until a later one has one too.
    constexpr int Ambiguous = -1;
    ListedNames& listed = ListedNames::of(_engine);
    std::vector<int> firstItems;
    const auto note = [&](int number, int position) {
        if (number >= std::ssize(firstItems))
            firstItems.resize(listed.names.size(), 0);
        int& first = firstItems[number];
        if (first == 0) {
            first = position;
        } else if (first != position && first != Ambiguous) {
            first = Ambiguous;
            _ambiguousNames->push_back(*listed.names[number]);
        }
    };
    for (int position = 0; const SQLAbstractSourceComponent* item : scopes().items()) {
        ++position;
        // The fields of a table are read where the host listed them: a long join has thousands.
        if (const QBIdentifierCandidate* table = knownTableOf(*item)) {
            for (const int number : listed.numbersOf(*table))
                note(number, position);
        } else if (const Fields& fields = knownFieldsOf(*item)) {
            for (const std::string& field : *fields)
                note(listed.numberOf(field), position);
        }
    }
    return *_ambiguousNames;
}

bool StatementReading::listsField(const QBIdentifierCandidate& table, const std::string& name) const
{
    ListedNames& listed = ListedNames::of(_engine);
    const std::vector<int>& numbers = listed.numbersOf(table);
    const auto number = listed.numbers.find(std::string_view(name));
    return number != listed.numbers.end() && std::ranges::binary_search(numbers, number->second);
}

bool StatementReading::isListedByHost(const SQLIdentifierSourceComponent& table) const
{
    const DatabaseType type = _engine.databaseType();
    const bool isQualified = !table.path.empty();
    const auto startsWith = [&](std::string_view prefix) {
        return table.name.size() >= prefix.size() &&
               String::equalsIgnoringCase(std::string_view(table.name).substr(0, prefix.size()), prefix);
    };
    // Synonyms, and SQL Server's default schemas, find names in places that no schema lists.
    if (type == DatabaseTypeOracle || type == DatabaseTypeSQLServer)
        return true;
    if ((type == DatabaseTypeSQLite && startsWith("sqlite_")) ||
        (type == DatabaseTypePostgreSQL && startsWith("pg_")) ||
        (isMySQLFamily(type) && String::equalsIgnoringCase(table.name, "dual")))
        return true;

    ListedNames& listed = ListedNames::of(_engine);
    const QBIdentifierCandidate* root = _engine.identifierCandidateRootNode();
    const std::string schema = table.schemaName(_engine.currentSchema());
    bool isKnown = false;
    for (const QBIdentifierCandidate* node : root ? root->children : std::vector<QBIdentifierCandidate*>()) {
        // A bare name is looked for along PostgreSQL's search path, which the host does not tell.
        const bool isSearched =
            namesSameSource(type, node->name, schema) || (!isQualified && type == DatabaseTypePostgreSQL);
        if (!isSearched || node->children.empty())
            continue;
        if (listed.listsChild(*node, table.name))
            return true;
        isKnown |= namesSameSource(type, node->name, schema);
    }
    return !isKnown;
}

std::string StatementReading::nameKey(const std::string& name) const
{
    return tableNameKey(_engine.databaseType(), name);
}

const std::unordered_map<std::string, int>& StatementReading::itemsByName() const
{
    // Each name has one count, so that a long join is read once.
    if (!_itemsByName) {
        _itemsByName.emplace();
        for (const SQLAbstractSourceComponent* item : scopes().items()) {
            const auto* table = exactCast<SQLIdentifierSourceComponent>(item);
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
