// An operand of a comparison or, standing in a chain by itself, a custom condition.
#pragma once

#include "core/model/columns/SQLAbstractColumnComponent.h"
#include "core/model/conditions/SQLAbstractConditionComponent.h"

namespace QB::Component::SQL {

class SQLConditionValueComponent final : public SQLAbstractConditionComponent {
public:
    ColumnList values; ///< one, or the two bounds of BETWEEN, or the items of IN; an entry may be null

    SQLConditionValueComponent() = default;
    explicit SQLConditionValueComponent(std::unique_ptr<SQLAbstractColumnComponent> value)
    {
        values.push_back(std::move(value));
    }

    /// The place of the first value, for writing: it is made when the list is empty.
    std::unique_ptr<SQLAbstractColumnComponent>& expr() { return values.empty() ? values.emplace_back() : values[0]; }

    /// The first value, or null. Unlike `expr()`, it never changes the model.
    SQLAbstractColumnComponent* first() const { return values.empty() ? nullptr : values[0].get(); }
};

} // namespace QB::Component::SQL
