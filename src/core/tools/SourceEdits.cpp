#include "core/tools/SourceEdits.h"

#include "core/base/Callback.h"
#include "core/base/Localized.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "core/tools/detail/AliasWatch.h"
#include "core/tools/detail/FieldReferences.h"
#include "core/tools/detail/KeptTexts.h"
#include "core/tools/detail/SourceNames.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>

namespace QB::Tools {

namespace {

constexpr auto From = TopLevelQueryComponentElementFrom;

/// False when it has that value already, or none is given.
template <class T>
bool assign(T& target, const std::optional<T>& value)
{
    if (!value || target == *value)
        return false;
    target = *value;
    return true;
}

std::string calledNameAfter(const SQLAbstractSourceComponent& source, const SQL::SourceRenaming& renaming)
{
    const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(&source);
    const std::string alias = renaming.alias.value_or(source.alias);
    return alias.empty() && table ? renaming.name.value_or(table->name) : alias;
}

/// The other item of the clause that the server would take for the source once it is renamed so, if there is one.
const SQLAbstractSourceComponent* clashingItem(const QBEngine& engine, const Detail::SourceScopes& scopes,
                                               const SQLAbstractSourceComponent& source,
                                               const SQL::SourceRenaming& renaming)
{
    const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(&source);
    const NamePath path = table ? renaming.path.value_or(table->path) : NamePath{};
    const Detail::ItemName name{renaming.alias.value_or(source.alias), table ? &path : nullptr,
                                calledNameAfter(source, renaming)};
    return Detail::itemOfSameName(engine, scopes.items(), &source, name);
}

/// Whether a field of the statement still calls an item that is gone by the name that the source is to be called: the
/// rename would make it mean the source, which it never did. A text cannot tell which item it meant, and is the user's.
bool revivesGoneName(const QBEngine& engine, SQLSelectStmtComponent& statement, const Detail::SourceScopes& scopes,
                     const SQLAbstractSourceComponent& source, const std::string& called)
{
    const DatabaseType type = engine.databaseType();
    if (called.empty() || namesSameSource(type, called, Detail::calledName(source)) ||
        !Detail::GoneNames(engine, statement).isGone(called))
        return false;
    return std::ranges::any_of(Detail::fieldsOfStatement(statement), [&](const Detail::ClauseField& entry) {
        const SQLFieldColumnComponent& field = *entry.field;
        return !scopes.contains(field.source.get()) && !field.path.empty() &&
               namesSameSource(type, field.path.back(), called);
    });
}

} // namespace

SQLIdentifierSourceComponent* Identifier::addIdentifierComponentToExpression(QBEngine* engine, const void* sender,
                                                                             const QBIdentifierCandidate* candidate)
{
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement || !candidate)
        return nullptr;

    auto table = std::make_unique<SQLIdentifierSourceComponent>(
        candidate->parent ? candidate->parent->namePath() : NamePath{}, candidate->name);
    table->alias = Detail::freeAliasFor(*engine, *statement, *table);
    const WeakRef<SQLIdentifierSourceComponent> added = table.get();
    QBComponentsListLayout layout;
    layout.setupLayout(statement, From);
    layout.insertItem(engine, From, sender, std::move(table), QBComponentsListLayout::End,
                      std::make_unique<SQLJoinSourceNodeComponent>(JoinTypeComma));
    return added;
}

std::string SQL::freeAliasFor(const QBEngine* engine, const SQLIdentifierSourceComponent& table)
{
    const SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    return statement ? Detail::freeAliasFor(*engine, *statement, table) : std::string();
}

std::string SQL::renameSourceComponent(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* source,
                                       const SourceRenaming& renaming)
{
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement || !source)
        return {};

    const int layer = engine->currentTopLevelQueryComponentLayer();
    const DatabaseType type = engine->databaseType();
    Detail::Elements requalified;
    std::string refusal;
    const auto rename = [&] {
        const Detail::SourceScopes scopes(statement->from.root.get(), type);
        if (const SQLAbstractSourceComponent* other = clashingItem(*engine, scopes, *source, renaming)) {
            refusal = localized("Another item of FROM is called so already:") + " " + Detail::calledName(*other);
            return false;
        }
        if (const std::string called = calledNameAfter(*source, renaming);
            revivesGoneName(*engine, *statement, scopes, *source, called)) {
            refusal = localized("The query still names a removed or renamed item so:") + " " + called;
            return false;
        }
        const Detail::ClauseFields fields = Detail::fieldsOfSource(*statement, source, type);
        // A bare name that called a column of the item, or of another one, calls it still once the item is another
        // table, which may have columns of any name until the host has told them.
        Detail::AliasWatch names(*statement, *engine);
        Detail::RenamePlan texts(*statement, *source, calledNameAfter(*source, renaming), type);
        bool changed = takesAlias(*source) && assign(source->alias, renaming.alias);
        if (auto* table = dynamic_cast<SQLIdentifierSourceComponent*>(source)) {
            bool isOtherTable = assign(table->path, renaming.path);
            isOtherTable |= assign(table->name, renaming.name);
            if (isOtherTable)
                names.expectOtherTable(*source);
            changed |= isOtherTable;
        }
        if (changed) {
            requalified = Detail::bindFields(fields, source);
            const int version = engine->databaseInfo().dbVersion;
            requalified.merge(texts.apply(
                *source, [&](const std::string& name) { return Callback::formatIdentifier(name, type, version); }));
            requalified.merge(names.finish());
        }
        return changed;
    };
    return Detail::runRename(*engine, From, layer, sender, rename, refusal, requalified);
}

} // namespace QB::Tools
