#pragma once

#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

/// Parentheses around the left subtree of its node.
class SQLBracketedSourceNodeComponent final : public SQLAbstractSourceComponent {};

} // namespace QB::Component::SQL
