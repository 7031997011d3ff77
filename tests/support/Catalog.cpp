#include "support/Catalog.h"

#include <algorithm>

namespace QB::Testing {

namespace {

void fill(const Catalog& catalog, IQBIdentifierCandidateAccessor* accessor, QBIdentifierCandidate* node)
{
    const NamePath path = node ? node->namePath() : NamePath();
    if (catalog.onFetch)
        catalog.onFetch(path);

    const auto add = [&](const std::string& name, IdentifierType type) {
        QBIdentifierCandidate* child = accessor->createAndAddChildIdentifier(node);
        accessor->setIdentifierName(child, name);
        accessor->setIdentifierType(child, type);
        return child;
    };
    accessor->removeAllChildIdentifier(node);
    std::set<std::string> schemas;
    for (const Catalog::Table& table : catalog.tables) {
        if (path.empty() && schemas.insert(table.schema).second) {
            add(table.schema, IdentifierTypeSchema);
        } else if (path == NamePath{table.schema}) {
            add(table.name, table.type);
        } else if (path == NamePath{table.schema, table.name}) {
            for (const std::string& field : table.fields)
                accessor->setIdentifierInPrimaryKey(add(field, IdentifierTypeField),
                                                    std::ranges::count(table.primaryKey, field) > 0);
        }
    }
}

} // namespace

Catalog Catalog::shop(const std::string& schema)
{
    Catalog catalog;
    catalog.tables = {
        {schema, "customers", {"id", "name", "city"}, IdentifierTypeTable, {"id"}},
        {schema, "orders", {"id", "customer_id", "price", "placed"}, IdentifierTypeTable, {"id"}},
        {schema,
         "order_items",
         {"order_id", "product_id", "quantity"},
         IdentifierTypeTable,
         {"order_id", "product_id"}},
        {schema, "products", {"id", "title", "price"}, IdentifierTypeTable, {"id"}},
        {schema, "big_orders", {"id", "price"}, IdentifierTypeView},
    };
    const std::vector<std::string> letterFields{"id", "x", "y", "z"};
    catalog.tables.push_back({schema, "a", letterFields, IdentifierTypeTable, {"id"}});
    catalog.tables.push_back({schema, "b", letterFields, IdentifierTypeTable, {"id"}});
    catalog.tables.push_back({schema, "c", letterFields});
    catalog.tables.push_back({schema, "d", letterFields, IdentifierTypeTable, {"id", "x"}});
    catalog.foreignKeys = {
        {{schema, "orders", "customer_id"}, {schema, "customers", "id"}},
        {{schema, "order_items", "order_id"}, {schema, "orders", "id"}},
        {{schema, "order_items", "product_id"}, {schema, "products", "id"}},
    };
    return catalog;
}

void Catalog::serve(QBEngine& engine) const
{
    engine.registerIdentifierCandidateChildrenUpdater(
        [this](auto* accessor, auto* node) { fill(*this, accessor, node); });
    engine.registerForeignKeySearcher([this](const QBIdentifierObjectPath& table, const auto& others) {
        QBEngine::ForeignKeys found;
        for (const auto& key : foreignKeys) {
            const QBIdentifierObjectPath from{key.first.schema, key.first.object};
            const QBIdentifierObjectPath to{key.second.schema, key.second.object};
            if ((from == table && others.contains(to)) || (to == table && others.contains(from)))
                found.insert(key);
        }
        return found;
    });
}

} // namespace QB::Testing
