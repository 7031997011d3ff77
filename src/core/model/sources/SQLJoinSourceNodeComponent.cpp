/*
 * Answers questions about a join from its type, its operator text and its condition slot. The text
 * tests apply to custom joins alone, ignore letter case and trim the ends first, so a typed join
 * is never reported as NATURAL, APPLY or CROSS by them. Their answers decide whether a condition
 * can be written, and from that whether the join still waits for one.
 */
#include "core/model/sources/SQLJoinSourceNodeComponent.h"

#include "core/base/Strings.h"
#include "core/model/columns/SQLAnyExpressionColumnComponent.h"
#include "core/model/conditions/SQLConditionValueComponent.h"

namespace QB::Component::SQL {

std::string SQLJoinSourceNodeComponent::usingList() const
{
    // Both casts give null for null input, so an empty slot, an ON chain of another shape and a
    // missing first value all end as an empty list.
    const auto* value = dynamic_cast<const SQLConditionValueComponent*>(conditions.get());
    const auto* list = usingMode && value ? dynamic_cast<SQLAnyExpressionColumnComponent*>(value->first()) : nullptr;
    return list ? list->expression : "";
}

bool SQLJoinSourceNodeComponent::isNatural() const
{
    // The length test comes first because the character after the word is read: "NATURAL JOIN"
    // passes with a blank at index 7, while "NATURAL" alone has nothing there.
    constexpr std::string_view Natural = "NATURAL";
    const std::string_view text = Tools::String::trimmed(operatorText);
    return joinType == JoinTypeCustom && text.size() > Natural.size() &&
           Tools::String::equalsIgnoringCase(text.substr(0, Natural.size()), Natural) &&
           Tools::String::isSpace(text[Natural.size()]);
}

bool SQLJoinSourceNodeComponent::isApply() const
{
    constexpr std::string_view Apply = "APPLY";
    const std::string_view text = Tools::String::trimmed(operatorText);
    return joinType == JoinTypeCustom && text.size() >= Apply.size() &&
           Tools::String::equalsIgnoringCase(text.substr(text.size() - Apply.size()), Apply);
}

bool SQLJoinSourceNodeComponent::isCross() const
{
    // Only blanks may stand between the two words: "CROSS JOIN" leaves " " in the middle and
    // passes, "CROSS HASH JOIN" leaves "HASH" and does not.
    constexpr std::string_view Cross = "CROSS";
    constexpr std::string_view Join = "JOIN";
    const std::string_view text = Tools::String::trimmed(operatorText);
    // A join of type JoinTypeCross gives false here too, so callers that mean both must test the
    // type as well.
    if (joinType != JoinTypeCustom)
        return false;
    if (text == ",")
        return true;
    return text.size() > Cross.size() + Join.size() &&
           Tools::String::equalsIgnoringCase(text.substr(0, Cross.size()), Cross) &&
           Tools::String::isSpace(text[Cross.size()]) &&
           Tools::String::equalsIgnoringCase(text.substr(text.size() - Join.size()), Join) &&
           Tools::String::trimmed(text.substr(Cross.size(), text.size() - Cross.size() - Join.size())).empty();
}

bool SQLJoinSourceNodeComponent::isWaitingForCondition() const
{
    // A USING list is waited for whatever the type, as a typed join would be written with nothing after it.
    const bool takesOne =
        joinType == JoinTypeInner || isOuterJoin(joinType) || (hadConditions && isConditionsAvailable() && !isCross());
    // In USING mode a filled slot is not enough: the list inside must have text.
    return (takesOne && !conditions) || (usingMode && isConditionsAvailable() && usingList().empty());
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view joinKeyword(JoinType type)
{
    switch (type) {
    case JoinTypeComma:
        return ",";
    case JoinTypeInner:
        return "INNER JOIN";
    case JoinTypeLeft:
        return "LEFT JOIN";
    case JoinTypeRight:
        return "RIGHT JOIN";
    case JoinTypeCross:
        return "CROSS JOIN";
    case JoinTypeFullOuter:
        return "FULL OUTER JOIN";
    case JoinTypeCustom:
        break;
    }
    return {};
}

} // namespace QB::Component::SQL
