// A table or view.
#pragma once

#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

class SQLIdentifierSourceComponent final : public SQLAbstractSourceComponent {
public:
    NamePath path;    ///< its qualifiers, such as database and schema
    std::string name; ///< empty when it stands in for a missing operand of a join

    SQLIdentifierSourceComponent() = default;
    SQLIdentifierSourceComponent(NamePath path, std::string name) : path(std::move(path)), name(std::move(name)) {}

    /// Its last qualifier, or `fallback` when it names no schema.
    std::string schemaName(const std::string& fallback = {}) const
    {
        return path.empty() || path.back().empty() ? fallback : path.back();
    }
};

} // namespace QB::Component::SQL
