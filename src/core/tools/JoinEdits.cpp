#include "core/tools/JoinEdits.h"

#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/JoinQueries.h"
#include "core/tools/Searches.h"
#include "core/tools/Validation.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/JoinPlacement.h"
#include "core/tools/detail/SelectListWatch.h"
#include "core/tools/detail/SourceScopes.h"

namespace QB::Tools::SQL {

using namespace Detail;

namespace {

/// One end of a link.
struct LinkEnd {
    SQLAbstractSourceComponent* item;
    std::string field;
};

/// A table of the clause as it was when the host was asked about it.
struct AskedTable {
    WeakRef<SQLIdentifierSourceComponent> source;
    QBIdentifierObjectPath path;
};

void modifyFrom(QBEngine* engine, const void* sender, const std::function<bool(SourceSlot&)>& block)
{
    engine->modify<ELEMSQLSourceExpr>(
        TopLevelQueryComponentElementFrom, engine->currentTopLevelQueryComponentLayer(),
        [&](ELEMSQLSourceExpr* from) { return block(from->root); }, sender);
}

std::unique_ptr<SQLConditionValueComponent> makeOperand(const LinkEnd& end)
{
    if (end.field.empty())
        return std::make_unique<SQLConditionValueComponent>();
    return std::make_unique<SQLConditionValueComponent>(makeFieldColumn(end.item, end.field));
}

std::unique_ptr<SQLCompareConditionComponent> makeComparison(const LinkEnd& left, const LinkEnd& right)
{
    auto comparison = std::make_unique<SQLCompareConditionComponent>(CompareOpEqual);
    comparison->left = makeOperand(left);
    comparison->right = makeOperand(right);
    return comparison;
}

QBIdentifierObjectPath objectPathOf(const SQLIdentifierSourceComponent& table)
{
    return {table.schemaName(), table.name};
}

/// Whether the table is still there, still the same table, and the one that has this field.
bool holds(const AskedTable& table, const QBIdentifierFieldPath& field)
{
    return table.path == QBIdentifierObjectPath{field.schema, field.object} && table.source &&
           objectPathOf(*table.source) == table.path;
}

void linkByKeys(QBEngine* engine, const void* sender, const AskedTable& table, const std::vector<AskedTable>& partners,
                const QBEngine::ForeignKeys& keys)
{
    for (auto [own, foreign] : keys) {
        if (!holds(table, own))
            std::swap(own, foreign);
        for (const AskedTable& partner : partners) {
            if (!holds(table, own) || !holds(partner, foreign))
                continue;
            // Two tables that are added together both find the key between them.
            std::vector<AbstractQueryComponent*> existing;
            findSameFieldNodeCompareCondition(
                engine, makeComparison({table.source, own.field}, {partner.source, foreign.field}).get(), existing);
            if (existing.empty())
                makeJoinLinkIfNecessary(engine, sender, table.source, own.field, partner.source, foreign.field);
        }
    }
}

} // namespace

void makeJoinLinkIfNecessary(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* itemA,
                             const std::string& fieldA, SQLAbstractSourceComponent* itemB, const std::string& fieldB)
{
    modifyFrom(engine, sender, [&](SourceSlot& root) {
        const SourceScopes scopes(root.get());
        if (itemA == itemB || !scopes.contains(itemA) || !scopes.contains(itemB) || !isLinkable(itemA) ||
            !isLinkable(itemB))
            return false;

        LinkEnd left{itemA, fieldA};
        LinkEnd right{itemB, fieldB};
        if (scopes.positionOf(itemB) < scopes.positionOf(itemA))
            std::swap(left, right);
        // A star gives the columns of the items in their order, which the user has not asked to change.
        const SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
        const bool keepsOrder = statement && readsOrderOfItems(statement->select.columns);
        SQLJoinSourceNodeComponent* join =
            obtainJoinBetween(root, left.item, right.item, engine->databaseType(), keepsOrder);
        // A link from a whole item joins the two without comparing anything, rather than make half a comparison.
        if (join && !left.field.empty() && !right.field.empty())
            restrictChain(join->conditions, makeComparison(left, right));
        return join != nullptr;
    });
}

void makeJoinLinkByForeignKeyIfNecessary(QBEngine* engine, const void* sender, SQLIdentifierSourceComponent* table)
{
    const ELEMSQLSourceExpr* from = obtainFromSQLExpression(engine);
    if (!from || !table || table->path.empty())
        return;

    const AskedTable asked{table, objectPathOf(*table)};
    std::vector<AskedTable> partners;
    std::set<QBIdentifierObjectPath> partnerPaths;
    for (auto* other : obtainItemSourceComponents<SQLIdentifierSourceComponent>(from->root.get())) {
        if (other->path.empty() || objectPathOf(*other) == asked.path)
            continue;
        partners.push_back({other, objectPathOf(*other)});
        partnerPaths.insert(partners.back().path);
    }

    engine->runInBackground([=] {
        const QBEngine::ForeignKeys keys = engine->triggerForeignKeySearcher(asked.path, partnerPaths);
        engine->runOnMainThread([=] { linkByKeys(engine, sender, asked, partners, keys); });
    });
}

JoinChoice JoinChoice::of(JoinType type, const std::string& customText)
{
    return {type, type == JoinTypeCustom ? customText : std::string()};
}

JoinChoice joinChoiceOf(const SQLJoinSourceNodeComponent& join)
{
    return JoinChoice::of(join.joinType, join.operatorText);
}

void setJoinType(QBEngine* engine, const void* sender, SQLJoinSourceNodeComponent& join, const JoinChoice& choice)
{
    modifyFrom(engine, sender, [&](SourceSlot& root) {
        join.joinType = choice.joinType;
        join.operatorText = choice.operatorText;
        // A comma or a cross join is what the user picks for a join that is to compare nothing.
        if (!join.isConditionsAvailable() || join.isCross())
            join.hadConditions = false;
        // A type picked again is what the user means the join to match by now.
        join.lostMatchOf.reset();
        // A join by names, picked again, takes the columns of the subqueries on its sides as they now are.
        const SourceScopes scopes(root.get());
        if (const SourceScopes::Reach* reach = scopes.reachOf(&join)) {
            for (int position = reach->begin; position < reach->end; ++position) {
                if (auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(scopes.items().at(position)))
                    subquery->namesBeforeEdits.reset();
            }
        }
        return true;
    });
}

void removeJoins(QBEngine* engine, const void* sender, const JoinLinks& links)
{
    modifyFrom(engine, sender, [&](SourceSlot& root) {
        const SourceScopes scopes(root.get());
        for (const auto& link : links) {
            SQLJoinSourceNodeComponent* join = link.first;
            if (!scopes.reachOf(join))
                continue;
            const auto isListed = [&](const SQLAbstractConditionComponent& condition) {
                return &condition == link.second;
            };
            // A join that loses its last condition keeps its type and waits for a new condition. A link deleted as a
            // whole takes the join with it, which leaves the comma of unlinked items. The later joins keep their ON
            // conditions: where the server cannot see across the comma, they are marked.
            if (!link.second)
                resetJoin(*join, JoinTypeComma);
            else
                pruneConditions(join->conditions, isListed);
        }
        return true;
    });
}

} // namespace QB::Tools::SQL
