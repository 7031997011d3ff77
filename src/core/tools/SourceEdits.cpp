#include "core/tools/SourceEdits.h"

#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "core/tools/detail/FieldReferences.h"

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

} // namespace

SQLIdentifierSourceComponent* Identifier::addIdentifierComponentToExpression(QBEngine* engine, const void* sender,
                                                                             const QBIdentifierCandidate* candidate)
{
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement || !candidate)
        return nullptr;

    auto table = std::make_unique<SQLIdentifierSourceComponent>(
        candidate->parent ? candidate->parent->namePath() : NamePath{}, candidate->name);
    const WeakRef<SQLIdentifierSourceComponent> added = table.get();
    QBComponentsListLayout layout;
    layout.setupLayout(statement, From);
    layout.insertItem(engine, From, sender, std::move(table), QBComponentsListLayout::End,
                      std::make_unique<SQLJoinSourceNodeComponent>(JoinTypeComma));
    return added;
}

void SQL::renameSourceComponent(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* source,
                                const SourceRenaming& renaming)
{
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement || !source)
        return;

    const int layer = engine->currentTopLevelQueryComponentLayer();
    Detail::Elements requalified;
    const auto rename = [&](ELEMAbstractTopLevelQueryExpr*) {
        const Detail::ClauseFields fields = Detail::fieldsOfSource(*statement, source, engine->databaseType());
        bool changed = takesAlias(*source) && assign(source->alias, renaming.alias);
        if (auto* table = dynamic_cast<SQLIdentifierSourceComponent*>(source)) {
            changed |= assign(table->path, renaming.path);
            changed |= assign(table->name, renaming.name);
        }
        if (changed)
            requalified = Detail::bindFields(fields, source);
        return changed;
    };
    engine->modify(From, layer, rename, sender);

    requalified.erase(From);
    for (const TopLevelQueryComponentElementEnum element : requalified)
        engine->modify_notify(element, layer, sender);
}

} // namespace QB::Tools
