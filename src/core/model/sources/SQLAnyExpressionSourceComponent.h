// A source that is kept as text, such as a table function.
#pragma once

#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

class SQLAnyExpressionSourceComponent final : public SQLAbstractSourceComponent {
public:
    std::string expression;
    /// False for a text that ends with more than a name could follow, such as a table with an index hint; its alias,
    /// if any, is then written inside it.
    bool takesAlias = true;
    std::string writtenAlias; ///< the alias inside a text that takes none

    explicit SQLAnyExpressionSourceComponent(std::string expression = {}) : expression(std::move(expression)) {}
};

} // namespace QB::Component::SQL
