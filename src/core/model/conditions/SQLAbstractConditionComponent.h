// A link of a chain of conditions. The chain is flat as in the text, so AND binds more tightly than OR.
#pragma once

#include "core/model/AbstractQueryComponent.h"
#include "core/model/Enums.h"

namespace QB::Component::SQL {

class SQLAbstractConditionComponent : public AbstractQueryComponent {
public:
    LogicOp logicOp = LogicOpNone; ///< joins it to the condition before it; the first of a chain does not print it
    bool isNegated = false;
    ConditionSlot next;

    ~SQLAbstractConditionComponent() override
    {
        // Link by link, since a chain can be longer than the stack is deep.
        while (next)
            next = std::move(next->next);
    }

protected:
    SQLAbstractConditionComponent() = default;
};

} // namespace QB::Component::SQL
