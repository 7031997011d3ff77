// Parentheses around the left subtree of its node.
#pragma once

#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

class SQLBracketedSourceNodeComponent final : public SQLAbstractSourceComponent {};

} // namespace QB::Component::SQL
