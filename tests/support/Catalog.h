#pragma once

#include "catalog/Catalog.h"

namespace QB::Testing {

/// The objects of a made-up server, for an engine to list.
using Catalog = Host::Catalog;

/// customers, orders (keyed to customers), order_items (keyed to both orders and products), products, the view
/// big_orders, and a, b, c and d, which each have the fields id, x, y and z. The primary key of each table is its id,
/// but that of order_items is order_id and product_id, that of d is id and x, and c has none.
Catalog shopCatalog(const std::string& schema = "shop");

} // namespace QB::Testing
