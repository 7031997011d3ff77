#include "core/tools/detail/FieldCheck.h"

#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/JoinKinds.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace QB::Tools::Detail {

namespace {

bool hasField(const QBIdentifierCandidate& table, const std::string& name, DatabaseType type)
{
    return std::ranges::any_of(table.children,
                               [&](const auto* field) { return namesSameColumn(type, field->name, name); });
}

} // namespace

FieldCheck::FieldCheck(const SQLSelectStmtComponent& statement, const QBEngine* engine,
                       const SQLSelectStmtComponent* around)
    : _engine(engine), _selectList(statement.select.columns),
      _sharedScopes(SharedSourceScopes::of(statement.from.root.get(), engine->databaseType())), _scopes(*_sharedScopes),
      _goneNames(*engine, statement)
{
    for (const auto& column : _selectList) {
        if (showsAlias(*column))
            _aliasedColumns.insert(column.get());
    }
    if (around)
        findAppliedItems(statement, *around);
}

void FieldCheck::findAppliedItems(const SQLSelectStmtComponent& statement, const SQLSelectStmtComponent& around)
{
    std::shared_ptr<const SourceScopes> shared =
        SharedSourceScopes::of(around.from.root.get(), _engine->databaseType());
    const SourceScopes& scopes = *shared;
    const auto isOurs = [&](const SQLAbstractSourceComponent* item) {
        const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(item);
        return subquery && subquery->statement.get() == &statement;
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

bool FieldCheck::isInReach(const SQLAbstractSourceComponent* item) const
{
    if (_scopes.contains(item))
        return true;
    const int position = _around ? _around->positionOf(item) : SourceScopes::NoPosition;
    return position != SourceScopes::NoPosition && position >= _applied.first && position < _applied.second;
}

Fault FieldCheck::checkField(SQLFieldColumnComponent& field)
{
    const Fault fault = checkReference(field);
    return fault ? fault : checkPlace(field, nullptr);
}

Fault FieldCheck::checkReference(SQLFieldColumnComponent& field)
{
    if (field.aliasColumn.id() != QBInstanceIdPool::NoId)
        return checkAliasReference(field);
    if (namesTwoItems(field.path))
        return InvalidReasonSourceNameTaken;
    if (field.source.id() == QBInstanceIdPool::NoId && field.path.empty() && !field.isWildcard &&
        isAmbiguous(field.name))
        return InvalidReasonFieldNameAmbiguous;
    if (field.source.id() == QBInstanceIdPool::NoId) {
        // An item that has come to bear the qualifiers' name must have the field, as it must for a new reading.
        const SQLAbstractSourceComponent* item = field.path.empty() ? nullptr : _scopes.itemMeantBy(field.path);
        return item ? checkBound(field, *item) : checkQualifiers(field);
    }
    const SQLAbstractSourceComponent* source = field.source;
    return isInReach(source) ? checkBound(field, *source) : checkLostSource(field);
}

Fault FieldCheck::checkOperandField(SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join)
{
    const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(field.source.get());
    const auto names = [&](const std::string& name) {
        return namesSameSource(_engine->databaseType(), field.path.back(), name);
    };
    const bool namesAnother =
        table && _scopes.contains(table) && !field.path.empty() && !names(table->name) && !names(table->alias);
    if (const Fault fault = namesAnother ? checkQualifiers(field) : checkReference(field))
        return fault;
    return checkPlace(field, join);
}

Fault FieldCheck::checkPlace(const SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join) const
{
    if (const SQLAbstractSourceComponent* item = _scopes.itemOf(field); join && item && !_scopes.sees(join, item))
        return InvalidReasonParentNotExist;
    return _scopes.hidesItemOf(field, join) ? Fault(InvalidReasonHiddenInBracket) : Fault();
}

Fault FieldCheck::checkText(const std::string& text, const SQLJoinSourceNodeComponent* join) const
{
    if (_goneNames.areNamedIn(text))
        return InvalidReasonTextNamesGone;
    if (ambiguousNames().empty() && !_scopes.mayHideNames())
        return {};
    const TextNames::TextReading reading = TextNames::readNames(text, _engine->databaseType());
    const bool isAmbiguousRun = std::ranges::any_of(reading.runs, [&](const TextNames::NameRun& run) {
        return run.qualifierCount() == 0 && !run.isCall && !run.afterDot && !run.inSubquery && !run.endsInStar &&
               !run.parts.empty() && isAmbiguous(run.parts.back().name);
    });
    if (isAmbiguousRun)
        return InvalidReasonFieldNameAmbiguous;
    const bool namesHiddenItem = std::ranges::any_of(reading.runs, [&](const TextNames::NameRun& run) {
        NamePath qualifiers;
        for (std::size_t part = 0; part < run.qualifierCount(); ++part)
            qualifiers.push_back(run.parts[part].name);
        return _scopes.mayHideNames() && !run.inSubquery && _scopes.hidesName(_scopes.itemCalled(qualifiers), join);
    });
    return namesHiddenItem ? Fault(InvalidReasonHiddenInBracket) : Fault();
}

bool FieldCheck::isAmbiguous(const std::string& name) const
{
    return std::ranges::any_of(ambiguousNames(), [&](const std::string& ambiguous) {
        return namesSameColumn(_engine->databaseType(), ambiguous, name);
    });
}

const std::vector<std::string>& FieldCheck::ambiguousNames() const
{
    if (_ambiguousNames)
        return *_ambiguousNames;
    _ambiguousNames.emplace();
    // USING and NATURAL make one column of the fields that they match by name.
    if (std::ranges::any_of(_scopes.joins(), [](const auto* join) { return matchesByName(*join); }))
        return *_ambiguousNames;

    const DatabaseType type = _engine->databaseType();
    // Names that the server takes as one have one key, so that a long join does not compare every pair of fields. Each
    // key holds the position of the first item that has such a field, until a later one has one too.
    constexpr int Ambiguous = -1;
    std::unordered_map<std::string, int> firstItems;
    for (int position = 0; const SQLAbstractSourceComponent* item : _scopes.items()) {
        ++position;
        const std::optional<std::vector<std::string>> fields = knownFieldsOf(*item);
        if (!fields)
            continue;
        // A table may list a field twice; it counts once.
        for (const std::string& field : *fields) {
            const auto [first, isNew] = firstItems.try_emplace(columnNameKey(type, field), position);
            if (!isNew && first->second != position && first->second != Ambiguous) {
                first->second = Ambiguous;
                _ambiguousNames->push_back(field);
            }
        }
    }
    std::erase_if(*_ambiguousNames, [&](const std::string& name) {
        return std::ranges::any_of(_aliasedColumns, [&](const SQLAbstractColumnComponent* column) {
            return namesSameColumn(type, column->alias, name);
        });
    });
    return *_ambiguousNames;
}

std::optional<std::vector<std::string>> FieldCheck::knownFieldsOf(const SQLAbstractSourceComponent& item) const
{
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item))
        return obtainKnownSubqueryFieldList(_engine, subquery);
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(&item))
        return std::nullopt;
    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(&item, _engine, true).candidate;
    if (!table || table->children.empty())
        return std::nullopt;
    return table->childNames();
}

Fault FieldCheck::checkUsingList(const SQLJoinSourceNodeComponent& join) const
{
    const SourceScopes::Reach* reach = _scopes.reachOf(&join);
    if (!reach)
        return {};
    for (const TextNames::NameRun& run : TextNames::readNames(join.usingList(), _engine->databaseType()).runs) {
        if (run.parts.empty() || run.qualifierCount() > 0 || run.isCall)
            continue;
        const std::string& name = run.parts.back().name;
        if (lackField(reach->begin, reach->split, name) || lackField(reach->split, reach->end, name))
            return InvalidReasonColumnNotExist;
    }
    return {};
}

bool FieldCheck::lackField(int begin, int end, const std::string& name) const
{
    const DatabaseType type = _engine->databaseType();
    const auto same = [&](const std::string& field) { return namesSameColumn(type, field, name); };
    bool hasItem = false;
    for (int position = begin; position < end; ++position) {
        const SQLAbstractSourceComponent& item = *_scopes.items().at(position);
        if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(&item))
            continue;
        // A subquery may have a column whose name only the server knows, and still be known to give no such name.
        std::optional<bool> has;
        if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item))
            has = givesName(_engine, subquery, same);
        else if (const std::optional<std::vector<std::string>> fields = knownFieldsOf(item))
            has = std::ranges::any_of(*fields, same);
        if (has.value_or(true))
            return false;
        hasItem = true;
    }
    return hasItem;
}

Fault FieldCheck::checkAliasReference(SQLFieldColumnComponent& field)
{
    if (_aliasedColumns.contains(field.aliasColumn))
        return {};
    if (field.aliasColumn.expired() && !field.name.empty()) {
        const auto heir = std::ranges::find(_selectList, field.name, &SQLAbstractColumnComponent::alias);
        if (heir != _selectList.end() && showsAlias(**heir)) {
            field.aliasColumn = heir->get();
            _changed = true;
            return {};
        }
    }
    return InvalidReasonColumnAliasNotExist;
}

Fault FieldCheck::checkLostSource(SQLFieldColumnComponent& field)
{
    if (SQLAbstractSourceComponent* heir = _scopes.itemCalled(field.path)) {
        field.source = heir;
        _changed = true;
        return checkBound(field, *heir);
    }
    if (checkQualifiers(field)) {
        field.source.reset();
        _changed = true;
    }
    return InvalidReasonIdentifierAliasNotExist;
}

Fault FieldCheck::checkBound(const SQLFieldColumnComponent& field, const SQLAbstractSourceComponent& source) const
{
    if (source.alias.empty() && dynamic_cast<const SQLSubquerySourceComponent*>(&source))
        return InvalidReasonSubqueryNoAlias;
    if (field.isWildcard)
        return {};
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&source)) {
        const auto names = obtainKnownSubqueryFieldList(_engine, subquery);
        const auto same = [&](const std::string& name) {
            return namesSameColumn(_engine->databaseType(), name, field.name);
        };
        if (names && std::ranges::none_of(*names, same))
            return InvalidReasonColumnNotExist;
        return givesNameTwice(_engine, subquery, same) ? Fault(InvalidReasonColumnNameTaken) : Fault();
    }
    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(&source, _engine, true).candidate;
    if (table && !table->children.empty() && !hasField(*table, field.name, _engine->databaseType()))
        return InvalidReasonColumnNotExist;
    return {};
}

/// PostgreSQL takes two tables of one name from two schemas, but not that name alone for either.
bool FieldCheck::namesTwoItems(const NamePath& qualifiers) const
{
    const DatabaseType type = _engine->databaseType();
    if (type != DatabaseTypePostgreSQL || qualifiers.size() != 1)
        return false;
    return std::ranges::count_if(_scopes.items(), [&](const SQLAbstractSourceComponent* item) {
               const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(item);
               const std::string& name = table && item->alias.empty() ? table->name : item->alias;
               return namesSameSource(type, name, qualifiers.front());
           }) > 1;
}

Fault FieldCheck::checkQualifiers(const SQLFieldColumnComponent& field) const
{
    if (field.path.empty() || _scopes.itemMeantBy(field.path))
        return {};
    return _around && isInReach(_around->itemMeantBy(field.path)) ? Fault() : InvalidReasonParentNotExist;
}

} // namespace QB::Tools::Detail
