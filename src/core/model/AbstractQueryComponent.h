// The root of everything that a query is made of. Components are plain data: whoever edits them keeps them consistent.
// Each has an instance id, so a WeakRef can point to it.
#pragma once

#include "core/base/QBInstanceIdPool.h"
#include "core/model/ComponentsFwd.h"

namespace QB::Component {

class AbstractQueryComponent : public Instance {
public:
    virtual ~AbstractQueryComponent() = default;

protected:
    AbstractQueryComponent() = default;
};

} // namespace QB::Component
