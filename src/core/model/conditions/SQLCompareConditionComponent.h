// A comparison. While the user is building it, either operand may be null.
#pragma once

#include "core/model/conditions/SQLConditionValueComponent.h"

namespace QB::Component::SQL {

class SQLCompareConditionComponent final : public SQLAbstractConditionComponent {
public:
    std::unique_ptr<SQLConditionValueComponent> left;
    std::unique_ptr<SQLConditionValueComponent> right;
    CompareOp compareOp;

    explicit SQLCompareConditionComponent(CompareOp compareOp = CompareOpCustom) : compareOp(compareOp) {}
};

} // namespace QB::Component::SQL
