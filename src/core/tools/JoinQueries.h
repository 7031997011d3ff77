// What the diagram and the FROM panel ask about a join. Nothing here changes the model.
#pragma once

#include "core/model/ComponentsFwd.h"

#include <string>

namespace QB {
class QBComponentsListLayout;
class QBEngine;
} // namespace QB

namespace QB::Tools {

using SourceList = std::vector<SQLAbstractSourceComponent*>;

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

/// Two fields of items of the clause that a comparison in the ON of a join compares.
struct ComparedFields {
    /// The condition of the ON chain that writes the comparison: the comparison itself, or the typed condition whose
    /// text holds it.
    SQLAbstractConditionComponent* condition = nullptr;
    SQLAbstractSourceComponent* leftItem = nullptr;
    std::string leftField;
    SQLAbstractSourceComponent* rightItem = nullptr;
    std::string rightField;
};

/// The fields that the comparisons of the join's ON compare, in the order of the text, brackets included, as a new
/// reading of the SQL takes them. A typed text counts as what it reads as: a condition as its comparisons, an operand
/// that is only a name as a field. What the SQL does not write counts for nothing: the conditions that a join of a type
/// without any keeps, and the right operand of an operator that takes none or writes it inside a pattern.
std::vector<ComparedFields> obtainComparedFields(const QBEngine* engine, const SQLJoinSourceNodeComponent* join);

/// The two items that the join's link connects: those of its first comparison between its two sides, or else its
/// neighbours.
void findDisplayInfoOfJoinComponent(const QBEngine* engine, const SQLJoinSourceNodeComponent* join,
                                    SQLAbstractSourceComponent*& left, SQLAbstractSourceComponent*& right);

/// Sets `result` to each join that compares the same two fields as `comparison`, followed by its comparisons that do.
/// Empty unless both operands are bound fields.
void findSameFieldNodeCompareCondition(const QBEngine* engine, const SQLCompareConditionComponent* comparison,
                                       std::vector<AbstractQueryComponent*>& result);

/// Sorts the items into those before and those after the join, leaving out what a comma or a bracket around the join
/// separates from it.
void checkItemComponentsSideOnJoinComponent(const SourceNode* root, const SourceNode* joinNode, const SourceList& items,
                                            SourceList& left, SourceList& right);

} // namespace SQL

} // namespace QB::Tools
