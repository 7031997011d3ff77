// An expression that is kept as text.
#pragma once

#include "core/base/WeakRef.h"
#include "core/model/columns/SQLAbstractColumnComponent.h"

namespace QB::Component::SQL {

class SQLAnyExpressionColumnComponent final : public SQLAbstractColumnComponent {
public:
    std::string expression;
    /// In GROUP BY and ORDER BY, the select-list column that a number in `expression` counts to; this entry itself
    /// once that column can no longer be told. Set by `Tools::Detail::SelectListWatch`, which numbers it anew when the
    /// column moves.
    WeakRef<SQLAbstractColumnComponent> position;
    /// As the bare text of a LIKE pattern: it was read from a literal of national characters, N'…', and the pattern is
    /// written as one.
    bool isNational = false;

    explicit SQLAnyExpressionColumnComponent(std::string expression = {}) : expression(std::move(expression)) {}
};

} // namespace QB::Component::SQL
