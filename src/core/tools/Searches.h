// Questions about the query. They change nothing and take no lock. The walks of a FROM tree are in SourceTree.h.
#pragma once

#include "core/model/SourceTree.h"

#include <map>

namespace QB {
class QBEngine;
}

namespace QB::Tools {

/// The statement of the current layer and its clauses; all null when the layer has no statement.
SQLSelectStmtComponent* obtainSelectStatement(const QBEngine* engine);
/// That of layer 0, which holds the others; null like it.
SQLSelectStmtComponent* obtainMainStatement(const QBEngine* engine);
ELEMSQLSelectColumnExpr* obtainSelectSQLExpression(const QBEngine* engine);
ELEMSQLSourceExpr* obtainFromSQLExpression(const QBEngine* engine);
ELEMSQLConditionExpr* obtainWhereSQLExpression(const QBEngine* engine);
ELEMSQLColumnExpr* obtainGroupBySQLExpression(const QBEngine* engine);
ELEMSQLConditionExpr* obtainHavingSQLExpression(const QBEngine* engine);
ELEMSQLColumnExpr* obtainOrderBySQLExpression(const QBEngine* engine);
ELEMSQLLimitExpr* obtainLimitSQLExpression(const QBEngine* engine);

/// The tables with exactly these qualifiers, this name and, unless `ignoreAlias`, this alias, left to right.
std::vector<SQLIdentifierSourceComponent*> findTargetIdentifierSourceNodes(const ELEMSQLSourceExpr* from,
                                                                           const NamePath& schemaPath,
                                                                           const std::string& name,
                                                                           const std::string& alias, bool ignoreAlias);

/// The first of them, or null.
SQLIdentifierSourceComponent* findTargetIdentifierSourceNode(const ELEMSQLSourceExpr* from, const NamePath& schemaPath,
                                                             const std::string& name, const std::string& alias,
                                                             bool ignoreAlias);

/// The first entry of the select list that names that field of that table, or null. A bound entry matches by its
/// source; an unbound one by its qualifiers, and only a table without alias.
SQLFieldColumnComponent* findTargetFieldColumnNode(const ELEMSQLSelectColumnExpr* select, const ELEMSQLSourceExpr* from,
                                                   const NamePath& schemaPath, const std::string& tableName,
                                                   const std::string& tableAlias, const std::string& field,
                                                   const std::string& columnAlias, const std::string& aggregate,
                                                   bool ignoreColumnAlias, bool ignoreAggregate);

/// Whether the column is written with an alias. A star outside an aggregate is not, though it may still carry one.
bool showsAlias(const SQLAbstractColumnComponent& column);

using LayerPathMap = std::map<const AbstractTopLevelQueryComponent*, NamePath>;

/// The statement with `basePath`, and every statement below it with the aliases that lead there. A subquery without
/// alias is left out with all it holds.
LayerPathMap obtainTopLevelComponentPathMap(const AbstractTopLevelQueryComponent* statement, const NamePath& basePath);

} // namespace QB::Tools
