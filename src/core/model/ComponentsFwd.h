// Declares the model's classes, and makes them known in namespace QB by their short names.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QB {

namespace Component {

class AbstractQueryComponent;
class AbstractTopLevelQueryComponent;

namespace SQL {

class SQLSelectStmtComponent;

class SQLAbstractSourceComponent;
class SQLIdentifierSourceComponent;
class SQLSubquerySourceComponent;
class SQLAnyExpressionSourceComponent;
class SQLJoinSourceNodeComponent;
class SQLBracketedSourceNodeComponent;

class SQLAbstractColumnComponent;
class SQLFieldColumnComponent;
class SQLAnyExpressionColumnComponent;

class SQLAbstractConditionComponent;
class SQLConditionValueComponent;
class SQLCompareConditionComponent;
class SQLBracketedConditionComponent;

} // namespace SQL

} // namespace Component

using namespace Component;
using namespace Component::SQL;

struct ELEMAbstractTopLevelQueryExpr;
struct ELEMSQLSelectColumnExpr;
struct ELEMSQLSourceExpr;
struct ELEMSQLConditionExpr;
struct ELEMSQLColumnExpr;
struct ELEMSQLLimitExpr;

template <class Value>
struct QBBinaryTreeNode;

/// A node of the FROM tree. A join has its operands left and right, a bracket its content left; all else is a leaf.
using SourceNode = QBBinaryTreeNode<SQLAbstractSourceComponent>;

/// Names that lead to a database object, outermost first.
using NamePath = std::vector<std::string>;

using ColumnList = std::vector<std::unique_ptr<SQLAbstractColumnComponent>>;

/// A place that holds a condition and, through it, the rest of its chain.
using ConditionSlot = std::unique_ptr<SQLAbstractConditionComponent>;

/// A place that holds a subtree of the FROM tree.
using SourceSlot = std::unique_ptr<SourceNode>;

} // namespace QB
