// Joins the two subtrees of its node. A comma is a join too.
#pragma once

#include "core/model/conditions/SQLAbstractConditionComponent.h"
#include "core/model/sources/SQLAbstractSourceComponent.h"

#include <optional>

namespace QB::Component::SQL {

class SQLJoinSourceNodeComponent final : public SQLAbstractSourceComponent {
public:
    JoinType joinType;
    std::string operatorText; ///< the operator as written, which is what a custom join prints
    ConditionSlot conditions; ///< the ON chain; in USING mode, one value whose one expression is the whole list
    bool usingMode = false;
    /// Had an ON or USING when an edit of FROM began. One that has lost it waits for another, whatever its type, until
    /// the user picks a comma or CROSS JOIN.
    bool hadConditions = false;
    /// What a join by names matched by (its USING list, or its NATURAL keyword) when an edit took away an item whose
    /// columns it may have matched. While it still reads so, it waits for the user to pick its type or list again.
    std::optional<std::string> lostMatchOf;

    explicit SQLJoinSourceNodeComponent(JoinType joinType = JoinTypeCustom) : joinType(joinType) {}

    bool isUsingMode() const { return usingMode; }
    bool hasConditions() const { return conditions != nullptr; }

    /// Whether a join of this type can have an ON or USING part. One written NATURAL or APPLY keeps what it has,
    /// unwritten, as a comma or cross join does.
    bool isConditionsAvailable() const
    {
        return joinType != JoinTypeComma && joinType != JoinTypeCross && !isNatural() && !isApply();
    }

    /// A custom join written CROSS JOIN or as a comma, which some servers take with an ON, as an inner join.
    bool isCross() const;

    /// A custom join written NATURAL, which matches the columns of the same names on both sides.
    bool isNatural() const;

    /// A custom join written CROSS APPLY or OUTER APPLY, whose right side is worked out for each row of its left.
    bool isApply() const;

    /// Of a type that takes a condition, or one that has lost its condition, with none yet: it is written without one
    /// until it has one.
    bool isWaitingForCondition() const;

    /// The text between the parentheses of USING; empty when there is none.
    std::string usingList() const;
};

/// The SQL of a join type; empty for the custom type.
std::string_view joinKeyword(JoinType type);

} // namespace QB::Component::SQL
