// A chain of conditions in parentheses.
#pragma once

#include "core/model/conditions/SQLAbstractConditionComponent.h"

namespace QB::Component::SQL {

class SQLBracketedConditionComponent final : public SQLAbstractConditionComponent {
public:
    ConditionSlot conditions; ///< null when the bracket is empty
};

} // namespace QB::Component::SQL
