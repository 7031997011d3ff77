// What the diagram and the FROM panel ask about a join. Nothing here changes the model.
#pragma once

#include "core/model/ComponentsFwd.h"

#include <map>

namespace QB {
class QBComponentsListLayout;
class QBEngine;
} // namespace QB

namespace QB::Tools {

using SourceList = std::vector<SQLAbstractSourceComponent*>;

/// In the order of the text, those inside brackets included.
std::vector<SQLCompareConditionComponent*> comparisonsOf(const SQLJoinSourceNodeComponent& join);

/// The first value of an operand, which may be null, if that is a field.
SQLFieldColumnComponent* leadingFieldOf(const SQLConditionValueComponent* operand);

/// What the ON condition of the join in that row of a FROM layout may name: the tables, subqueries, expressions and
/// aliased brackets back to the last comma, nearest first, then those of its right operand. Empty for any other row.
SourceList obtainJoinConditionRelatedComponents(const QBComponentsListLayout* layout, int row);

/// The same for a join of the current layer.
SourceList obtainJoinConditionRelatedComponents(const QBEngine* engine, const SQLJoinSourceNodeComponent* join);

namespace SQL {

/// The tables, subqueries or expressions just before and just after the join; null where there is none.
void findNeighbouringItemSourceComponentOfJoinComponent(const QBEngine* engine, const SQLJoinSourceNodeComponent* join,
                                                        SQLAbstractSourceComponent*& before,
                                                        SQLAbstractSourceComponent*& after);

/// The two items that the join's link connects: those of its first comparison between its two sides, or else its
/// neighbours. Its comparisons that do not connect the two sides are appended to `others`.
void findDisplayInfoOfJoinComponent(const QBEngine* engine, const SQLJoinSourceNodeComponent* join,
                                    SQLAbstractSourceComponent*& left, SQLAbstractSourceComponent*& right,
                                    std::vector<SQLCompareConditionComponent*>& others);

/// Sets `result` to each join that compares the same two fields as `comparison`, followed by its comparisons that do.
/// Empty unless both operands are bound fields.
void findSameFieldNodeCompareCondition(const QBEngine* engine, const SQLCompareConditionComponent* comparison,
                                       std::vector<AbstractQueryComponent*>& result);

/// Sets `result` to the item of each field that leads an operand in the ON chain of the join at `node`. An unbound
/// field is looked for by its qualifiers among the tables and brackets below the join, and left out if none fits.
void findParentItemComponentOfJoinConditionFieldComponent(
    const SourceNode* node, std::map<SQLFieldColumnComponent*, SQLAbstractSourceComponent*>& result);

/// Sorts the items into those before and those after the join, leaving out what a comma or a bracket around the join
/// separates from it.
void checkItemComponentsSideOnJoinComponent(const SourceNode* root, const SourceNode* joinNode, const SourceList& items,
                                            SourceList& left, SourceList& right);

} // namespace SQL

} // namespace QB::Tools
