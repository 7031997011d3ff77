// The loop that carries a text from a dialect's tokenizer to the engine.
#pragma once

namespace QB {

struct DParserContext;

/// Reads the context's text to its end, to the first error that no rule absorbs, or until it is known to hold several
/// counted statements.
void DParserRun(DParserContext& context);

} // namespace QB
