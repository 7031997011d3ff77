// What the items of a FROM clause go by, as the server compares their names: which of them it may take for one
// another, and which names are free for a new one.
#pragma once

#include "core/model/ComponentsFwd.h"

#include <span>
#include <vector>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

/// What an item is called, or would be called after an edit.
struct ItemName {
    std::string alias;    ///< empty for none
    const NamePath* path; ///< a table's qualifiers; null for any other item
    std::string called;   ///< the alias, or else a table's name
};

ItemName nameOfItem(const SQLAbstractSourceComponent& source);

/// The first of `items`, other than `self`, that the server would take for an item of that name; null when none.
/// Two tables of different schemas may stand side by side without aliases: the generator qualifies them fully.
const SQLAbstractSourceComponent* itemOfSameName(const QBEngine& engine,
                                                 std::span<SQLAbstractSourceComponent* const> items,
                                                 const SQLAbstractSourceComponent* self, const ItemName& name);

/// The items that go by the name of an item before them, in their order: the ones that the user has to rename.
std::vector<const SQLAbstractSourceComponent*> itemsOfTakenNames(const QBEngine& engine,
                                                                 std::span<SQLAbstractSourceComponent* const> items);

/// An alias for the table that is to join the FROM clause, if its name is taken there: its name and the lowest number
/// from 2 that no item of the clause or of the layers around it is called, and no gone name is. Empty when the table's
/// own name is free. In SQLite a table of another schema takes the name too, since no star could tell the two apart.
std::string freeAliasFor(const QBEngine& engine, const SQLSelectStmtComponent& statement,
                         const SQLIdentifierSourceComponent& table);

} // namespace QB::Tools::Detail
