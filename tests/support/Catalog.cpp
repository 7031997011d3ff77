/*
 * Builds a small fixed catalog in memory: tables and one view in a braced list, then four tables
 * that share one field list, then the foreign keys. The given schema goes into every table entry
 * and both ends of every key, so the keys name tables of this catalog.
 */
#include "support/Catalog.h"

namespace QB::Testing {

Catalog shopCatalog(const std::string& schema)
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
    // Type and key are left out here, so this entry takes its member defaults.
    catalog.tables.push_back({schema, "c", letterFields});
    catalog.tables.push_back({schema, "d", letterFields, IdentifierTypeTable, {"id", "x"}});
    // Each pair runs from the referring field to the field it refers to.
    catalog.foreignKeys = {
        {{schema, "orders", "customer_id"}, {schema, "customers", "id"}},
        {{schema, "order_items", "order_id"}, {schema, "orders", "id"}},
        {{schema, "order_items", "product_id"}, {schema, "products", "id"}},
    };
    return catalog;
}

} // namespace QB::Testing
