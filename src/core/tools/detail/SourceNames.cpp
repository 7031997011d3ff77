#include "core/tools/detail/SourceNames.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/tools/detail/KeptTexts.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <unordered_map>

namespace QB::Tools::Detail {

namespace {

/// Whether the server may read the two names, once the generator has written them, as one.
bool namesSame(const QBEngine& engine, const std::string& one, const std::string& other)
{
    const DatabaseType type = engine.databaseType();
    const int version = engine.databaseInfo().dbVersion;
    return namesMayBeSameSource(type, writtenName(one, type, version), writtenName(other, type, version));
}

} // namespace

ItemName nameOfItem(const SQLAbstractSourceComponent& source)
{
    const auto* table = exactCast<SQLIdentifierSourceComponent>(&source);
    return {source.alias, table ? &table->path : nullptr, calledName(source)};
}

const SQLAbstractSourceComponent* itemOfSameName(const QBEngine& engine,
                                                 std::span<SQLAbstractSourceComponent* const> items,
                                                 const SQLAbstractSourceComponent* self, const ItemName& name)
{
    if (name.called.empty())
        return nullptr;
    const auto same = [&](const std::string& one, const std::string& other) { return namesSame(engine, one, other); };
    const auto clashes = [&](const SQLAbstractSourceComponent* other) {
        if (other == self || exactCast<SQLJoinSourceNodeComponent>(other))
            return false;
        const std::string otherName = calledName(*other);
        if (otherName.empty() || !same(name.called, otherName))
            return false;
        const auto* otherTable = exactCast<SQLIdentifierSourceComponent>(other);
        if (!name.alias.empty() || !other->alias.empty() || !otherTable || !name.path || name.path->empty() ||
            otherTable->path.empty())
            return true;
        return std::ranges::equal(*name.path, otherTable->path, same);
    };
    const auto found = std::ranges::find_if(items, clashes);
    return found == items.end() ? nullptr : *found;
}

std::vector<const SQLAbstractSourceComponent*> itemsOfTakenNames(const QBEngine& engine,
                                                                 std::span<SQLAbstractSourceComponent* const> items)
{
    // Two names that the server takes as one are alike but for letter case, so only items of one name in capitals need
    // to be compared: long joins would otherwise compare every pair.
    std::unordered_map<std::string, std::vector<SQLAbstractSourceComponent*>> byCapitals;
    std::vector<const SQLAbstractSourceComponent*> taken;
    for (SQLAbstractSourceComponent* item : items) {
        const ItemName name = nameOfItem(*item);
        if (name.called.empty())
            continue;
        auto& before = byCapitals[String::convertToUpperStdString(name.called)];
        if (itemOfSameName(engine, before, item, name))
            taken.push_back(item);
        before.push_back(item);
    }
    return taken;
}

std::string freeAliasFor(const QBEngine& engine, const SQLSelectStmtComponent& statement,
                         const SQLIdentifierSourceComponent& table)
{
    const DatabaseType type = engine.databaseType();
    const SourceScopes scopes(statement.from.root.get(), type);
    // A table of another schema is called by the same name as this one: a name qualified by it alone would mean
    // either, some servers refuse the two, and SQLite takes no schema before a star.
    const ItemName name{.path = nullptr, .called = table.name};
    // The fields that a removed item of its name has left would come to mean the new one's.
    if (!table.alias.empty() ||
        (!itemOfSameName(engine, scopes.items(), &table, name) && !GoneNames(engine, statement).isGone(table.name)))
        return {};

    // A name that a gone item had, or an item of a layer around, would make the texts that call it mean the new one.
    std::vector<std::string> taken = calledNames(statement.from);
    taken.insert(taken.end(), statement.from.goneNames.begin(), statement.from.goneNames.end());
    for (int layer = engine.currentTopLevelQueryComponentLayer(); layer >= 0; --layer) {
        if (const auto* around = exactCast<SQLSelectStmtComponent>(engine.topLevelQueryComponent(layer))) {
            std::ranges::copy(calledNames(around->from), std::back_inserter(taken));
            std::ranges::copy(around->from.goneNames, std::back_inserter(taken));
        }
    }
    for (int number = 2;; ++number) {
        std::string alias = table.name + std::to_string(number);
        if (std::ranges::none_of(taken, [&](const std::string& name) { return namesSame(engine, alias, name); }))
            return alias;
    }
}

} // namespace QB::Tools::Detail
