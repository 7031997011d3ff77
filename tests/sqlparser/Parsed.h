// A parsed text for the tests of any dialect, with its trees written out on one line.
#pragma once

#include "sqlparser/DParserContext.h"

#include <string>
#include <vector>

namespace QB {

class Parsed {
public:
    Parsed(int language, std::string sql, int mode = DParserModeParse, bool quotedIdentifiers = true);

    DParserContext* context() const { return _context.get(); }
    const DSelect* select() const { return dparser_select(context()); }
    const DSelectCol* column(int index) const { return dparser_select_column_at(select(), index); }
    template <class State>
    const State& state() const
    {
        return static_cast<const State&>(*_context->state);
    }

    /// Empty when none stands.
    std::string error() const;
    /// The WHERE condition with every operation in braces: `{a = {b + 1}}`.
    std::string where() const;
    /// The FROM tree in the same way: `{s.t:alias JOIN u}`.
    std::string from() const;
    /// The texts of what was read but not stored.
    std::vector<std::string> notes() const;
    /// The code and text of each token that is not blank.
    std::vector<std::pair<int, std::string>> tokens() const;

private:
    std::string _sql;
    std::unique_ptr<DParserContext, decltype(&dparser_free)> _context;
};

} // namespace QB
