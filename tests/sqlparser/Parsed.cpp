/*
 * Turns the parser's C results into strings and vectors that a test can compare in one line. The
 * constructor parses at once, and the other methods read from the context that it keeps. `where`
 * and `from` write their trees through two recursive functions, which put braces around each
 * operation so that the grouping shows.
 */
#include "Parsed.h"

#include "sqlparser/DParserTokenStream.h"

namespace QB {
namespace {

// The C interface answers null for what is absent, and a std::string must not be built from null.
std::string text(const char* string)
{
    return string ? string : "";
}

std::string describe(const DExpr* node)
{
    // Without two operands there is nothing to split, so the node's own text is given whole.
    if (!dparser_expr_left(node) || !dparser_expr_right(node))
        return text(dparser_expr_complex(node));
    return text(dparser_expr_is_not_expr(node) ? "NOT{" : "{") + describe(dparser_expr_left(node)) + " " +
           text(dparser_expr_op(node)) + " " + describe(dparser_expr_right(node)) + "}";
}

std::string describe(const DSelectTab* node)
{
    const std::string alias = dparser_select_tab_alias(node) ? ":" + text(dparser_select_tab_alias(node)) : "";
    if (dparser_select_tab_right(node)) {
        return "{" + describe(dparser_select_tab_left(node)) + " " + text(dparser_select_tab_join_op(node)) + " " +
               describe(dparser_select_tab_right(node)) + "}" + alias;
    }
    // A source without a name, such as a subquery, is shown by its full text.
    if (!dparser_select_tab_name(node))
        return text(dparser_select_tab_complex(node)) + alias;
    const std::string schema = dparser_select_tab_parent(node) ? text(dparser_select_tab_parent(node)) + "." : "";
    return schema + dparser_select_tab_name(node) + alias;
}

} // namespace

// `_sql` is declared before `_context`, so it is filled first and destroyed last. The pointer
// handed to the parser thus stays valid as long as the context.
Parsed::Parsed(int language, std::string sql, int mode, bool quotedIdentifiers)
    : _sql(std::move(sql)),
      _context(dparser_create_parser(language, _sql.c_str(), mode, quotedIdentifiers), dparser_free)
{}

std::string Parsed::error() const
{
    return text(dparser_last_error_msg(context()));
}

std::string Parsed::where() const
{
    return describe(dparser_select_where_expr(select()));
}

std::string Parsed::from() const
{
    return describe(dparser_select_tab(select()));
}

std::vector<std::string> Parsed::notes() const
{
    std::vector<std::string> texts;
    for (const DParserNote& note : _context->notes)
        texts.emplace_back(note.span.view());
    return texts;
}

std::vector<std::pair<int, std::string>> Parsed::tokens() const
{
    std::vector<std::pair<int, std::string>> tokens;
    // Reads the text afresh with a new stream, independent of what the parse made of it.
    for (DParserTokenStream stream(*_context, _context->sql); stream.nextSolid();)
        tokens.emplace_back(stream.code(), stream.token().view());
    return tokens;
}

} // namespace QB
