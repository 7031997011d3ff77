// A source that is kept as text, such as a table function.
#pragma once

#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

class SQLAnyExpressionSourceComponent final : public SQLAbstractSourceComponent {
public:
    std::string expression;

    explicit SQLAnyExpressionSourceComponent(std::string expression = {}) : expression(std::move(expression)) {}
};

} // namespace QB::Component::SQL
