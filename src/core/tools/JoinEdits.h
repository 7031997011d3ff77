// Makes and removes the links between the items of the current layer's FROM clause.
#pragma once

#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

#include <utility>

namespace QB {
class QBEngine;
}

namespace QB::Tools::SQL {

/// Joins two tables or subqueries on `fieldA = fieldB`, in one modification; with either name empty it only joins them.
/// Items that a comma separates are brought together by an INNER JOIN, and a CROSS JOIN between them becomes one.
/// Nothing happens when an item is not in the clause, or when their join is a USING or NATURAL one.
void makeJoinLinkIfNecessary(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* itemA,
                             const std::string& fieldA, SQLAbstractSourceComponent* itemB, const std::string& fieldB);

/// Asks the host, in the background, for the foreign keys between a table and the other tables of the clause, then
/// makes a link for each that is not there yet and whose tables still are. Not for use inside a modification.
void makeJoinLinkByForeignKeyIfNecessary(QBEngine* engine, const void* sender, SQLIdentifierSourceComponent* table);

/// What the join-type picker offers: a type, and for the custom one the text typed beside it.
struct JoinChoice {
    JoinType joinType = JoinTypeCustom;
    std::string operatorText; ///< empty unless the type is the custom one

    /// The text counts only for the custom type.
    static JoinChoice of(JoinType type, const std::string& customText);

    bool operator==(const JoinChoice&) const = default;
};

/// The choice that the picker shows for the join when it opens.
JoinChoice joinChoiceOf(const SQLJoinSourceNodeComponent& join);

/// Gives the join the chosen type, in one modification of FROM.
void setJoinType(QBEngine* engine, const void* sender, SQLJoinSourceNodeComponent& join, const JoinChoice& choice);

/// A join with one of its conditions, or with null for the whole join.
using JoinLinks = std::vector<std::pair<SQLJoinSourceNodeComponent*, SQLAbstractConditionComponent*>>;

/// Removes the conditions and turns the whole joins into commas, in one modification. A join that loses its last
/// condition keeps its type, and waits for a new one. ON conditions that a new comma cuts off from an item they name
/// are removed with it.
void removeJoins(QBEngine* engine, const void* sender, const JoinLinks& links);

} // namespace QB::Tools::SQL
