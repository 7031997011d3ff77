// A whole query: what one layer of the engine edits.
#pragma once

#include "core/model/AbstractQueryComponent.h"
#include "core/model/Enums.h"

namespace QB::Component {

class AbstractTopLevelQueryComponent : public AbstractQueryComponent {
public:
    /// Throws std::runtime_error for a value outside the enumeration.
    virtual ELEMAbstractTopLevelQueryExpr* element(TopLevelQueryComponentElementEnum element) = 0;
};

} // namespace QB::Component
