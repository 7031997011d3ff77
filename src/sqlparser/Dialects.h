// The one place that knows every dialect.
#pragma once

#include "sqlparser/DParserState.h"

#include <memory>

namespace QB {

/// The state of the context's dialect; null when its code is no dialect.
std::unique_ptr<DParserState> DParserAllocState(DParserContext* context, bool quotedIdentifiers);

} // namespace QB
