// An entry of the select list, of GROUP BY or of ORDER BY, or one value of a condition's operand.
#pragma once

#include "core/model/AbstractQueryComponent.h"
#include "core/model/Enums.h"

namespace QB::Component::SQL {

class SQLAbstractColumnComponent : public AbstractQueryComponent {
public:
    /// What one clause knows about its entries and the others do not.
    struct ExtraDataBase {
        virtual ~ExtraDataBase() = default;
    };

    struct ExtraDataOrderDirection final : ExtraDataBase {
        OrderDirection direction;

        explicit ExtraDataOrderDirection(OrderDirection direction = OrderDirectionNone) : direction(direction) {}
    };

    std::string alias;                        ///< empty for none
    std::unique_ptr<ExtraDataBase> extraData; ///< null in the select list

    /// The direction in `extraData`, or none.
    OrderDirection orderDirection() const
    {
        const auto* order = dynamic_cast<const ExtraDataOrderDirection*>(extraData.get());
        return order ? order->direction : OrderDirectionNone;
    }

    void setOrderDirection(OrderDirection direction)
    {
        extraData = std::make_unique<ExtraDataOrderDirection>(direction);
    }

protected:
    SQLAbstractColumnComponent() = default;
};

} // namespace QB::Component::SQL
