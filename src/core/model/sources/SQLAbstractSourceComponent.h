// The value of a node of the FROM tree.
#pragma once

#include "core/model/AbstractQueryComponent.h"

namespace QB::Component::SQL {

class SQLAbstractSourceComponent : public AbstractQueryComponent {
public:
    std::string alias; ///< empty for none

protected:
    SQLAbstractSourceComponent() = default;
};

} // namespace QB::Component::SQL
