#pragma once

#include "core/engine/QBEngine.h"

namespace QB::Testing {

/// The objects of a made-up server, for an engine to list.
struct Catalog {
    struct Table {
        std::string schema;
        std::string name;
        std::vector<std::string> fields;
        IdentifierType type = IdentifierTypeTable;
        std::vector<std::string> primaryKey = {};
    };

    std::vector<Table> tables;
    QBEngine::ForeignKeys foreignKeys;

    /// Called at the start of each fetch, on its thread, with the path of the node.
    std::function<void(const NamePath&)> onFetch;

    /// customers, orders (keyed to customers), order_items (keyed to both orders and products), products, the view
    /// big_orders, and a, b, c and d, which each have the fields id, x, y and z. The primary key of each table is its
    /// id, but that of order_items is order_id and product_id, that of d is id and x, and c has none.
    static Catalog shop(const std::string& schema = "shop");

    /// Registers an updater and a searcher that read this catalogue, which must outlive the engine.
    void serve(QBEngine& engine) const;
};

} // namespace QB::Testing
