// Finds or makes the join that a new link between two items belongs to.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"

namespace QB::Tools::Detail {

/// Answers the join whose ON chain can link two items of a FROM tree, `left` being the earlier one in the text. Where
/// commas separate them, it rearranges the tree into one that yields the same rows and has such a join; with
/// `keepsOrder`, one that also keeps the items in their order, which a star of the select list reads. Null, and the
/// query reads as before, when the join between them takes no link.
SQLJoinSourceNodeComponent* obtainJoinBetween(SourceSlot& root, const SQLAbstractSourceComponent* left,
                                              const SQLAbstractSourceComponent* right, DatabaseType databaseType,
                                              bool keepsOrder);

} // namespace QB::Tools::Detail
