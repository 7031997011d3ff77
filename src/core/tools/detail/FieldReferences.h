// Keeps the fields of a statement in step with the sources and columns that they refer to.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/QBInstanceIdPool.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

#include <set>

namespace QB::Tools::Detail {

struct ClauseField {
    SQLFieldColumnComponent* field;
    TopLevelQueryComponentElementEnum element;
};
using ClauseFields = std::vector<ClauseField>;
using Elements = std::set<TopLevelQueryComponentElementEnum>;

/// The columns of the select list, GROUP BY or ORDER BY; null for the other clauses.
ColumnList* columnsOf(SQLSelectStmtComponent& statement, TopLevelQueryComponentElementEnum element);

/// Every field of the statement, outside its subqueries.
ClauseFields fieldsOfStatement(SQLSelectStmtComponent& statement);

/// The fields that are bound to the source, and the unbound ones that call it by its name.
ClauseFields fieldsOfSource(SQLSelectStmtComponent& statement, const SQLAbstractSourceComponent* source,
                            DatabaseType type);

/// Binds the fields to the source and qualifies them by what it is called now. Answers their clauses.
Elements bindFields(const ClauseFields& fields, SQLAbstractSourceComponent* source);

/// Binds the fields to the source that takes the place of theirs, when a name calls it. Otherwise, since a bare name
/// could be taken by another item, they keep calling the source that has gone by `formerQualifiers`, which marks them.
/// A subquery is called by its alias once it has one, and is marked until then. Answers their clauses.
Elements moveFields(const ClauseFields& fields, SQLAbstractSourceComponent* replacement,
                    const NamePath& formerQualifiers);

/// What each item of a FROM clause is called, by its instance id, taken before an edit that may remove items.
using ItemNames = std::vector<std::pair<QBInstanceIdPool::Id, NamePath>>;
ItemNames namesOfItems(const ELEMSQLSourceExpr& from);

/// Gives each field of an item of `before` that the clause no longer holds the name that it called that item by. It
/// goes on naming the gone item, and is marked, rather than name another item of the same table, or none at all.
/// Answers the clauses of the fields that changed.
Elements keepNamesOfGoneItems(SQLSelectStmtComponent& statement, const ItemNames& before);

} // namespace QB::Tools::Detail
