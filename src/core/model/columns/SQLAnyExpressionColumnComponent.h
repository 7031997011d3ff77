// An expression that is kept as text.
#pragma once

#include "core/model/columns/SQLAbstractColumnComponent.h"

namespace QB::Component::SQL {

class SQLAnyExpressionColumnComponent final : public SQLAbstractColumnComponent {
public:
    std::string expression;

    explicit SQLAnyExpressionColumnComponent(std::string expression = {}) : expression(std::move(expression)) {}
};

} // namespace QB::Component::SQL
