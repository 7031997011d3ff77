#pragma once

#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

/// A table or view.
class SQLIdentifierSourceComponent final : public SQLAbstractSourceComponent {
public:
    NamePath path;    ///< its qualifiers, such as database and schema
    std::string name; ///< empty when it stands in for a missing operand of a join

    SQLIdentifierSourceComponent() = default;
    SQLIdentifierSourceComponent(NamePath path, std::string name) : path(std::move(path)), name(std::move(name)) {}
};

} // namespace QB::Component::SQL
