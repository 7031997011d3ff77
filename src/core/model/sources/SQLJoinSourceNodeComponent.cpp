#include "core/model/sources/SQLJoinSourceNodeComponent.h"

#include "core/model/columns/SQLAnyExpressionColumnComponent.h"
#include "core/model/conditions/SQLConditionValueComponent.h"

namespace QB::Component::SQL {

std::string SQLJoinSourceNodeComponent::usingList() const
{
    const auto* value = dynamic_cast<const SQLConditionValueComponent*>(conditions.get());
    const auto* list = usingMode && value ? dynamic_cast<SQLAnyExpressionColumnComponent*>(value->first()) : nullptr;
    return list ? list->expression : "";
}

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
