// Names what the user wrote where a grammar gave up: the constructs that the README lists as refused.
#pragma once

#include "sqlparser/DParserContext.h"

#include <string_view>

namespace QB::QBQueryParser_Private {

/// The construct that ends at the token where the parser gave up, or holds it; empty when there is none, as for a
/// plain slip.
std::string_view refusedConstructAt(const DParserContext& context, DParserToken failed);

} // namespace QB::QBQueryParser_Private
