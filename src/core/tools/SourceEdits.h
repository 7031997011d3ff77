// Adds and renames the items of the current layer's FROM clause. Removing one is a row edit (QBComponentsListLayout).
#pragma once

#include "core/model/ComponentsFwd.h"

#include <optional>

namespace QB {
class QBEngine;
struct QBIdentifierCandidate;
} // namespace QB

namespace QB::Tools::Identifier {

/// Appends the candidate's table after a comma, in one modification, and answers it. Null when there is no statement.
/// A table whose name an item of the clause has already gets an alias of its own, as `freeAliasFor` gives.
SQLIdentifierSourceComponent* addIdentifierComponentToExpression(QBEngine* engine, const void* sender,
                                                                 const QBIdentifierCandidate* candidate);

} // namespace QB::Tools::Identifier

namespace QB::Tools::SQL {

/// What is left out stays as it is.
struct SourceRenaming {
    std::optional<std::string> alias; ///< empty for none
    std::optional<NamePath> path;     ///< a table's qualifiers
    std::optional<std::string> name;  ///< a table's name
};

/// An alias for a table that is about to join the current layer's FROM clause, when the server would take it for an
/// item that is there already: its name and a number. Empty when its name is free, or it has an alias.
std::string freeAliasFor(const QBEngine* engine, const SQLIdentifierSourceComponent& table);

/// Changes a source's alias or table, and rewrites the qualifiers of every field and text of the layer that call it,
/// subqueries that can see it included. Announces FROM and each other clause that changed; nothing when the source is
/// called so already. A name that another item of the clause has, as the server compares names, is refused: the
/// source stays as it was, and the message, also handed to the host's error hook, is answered. Empty when it was done.
/// A text that takes no alias keeps none.
std::string renameSourceComponent(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* source,
                                  const SourceRenaming& renaming);

} // namespace QB::Tools::SQL
