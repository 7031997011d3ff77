// The query interface over a SELECT and its items.
#include "sqlparser/QueryParts.h"

namespace QB {
namespace {

using namespace QueryParts;

// An empty list, which is a null head, counts 0.
int countItems(const DSelectCol* item)
{
    int count = 0;
    for (; item; item = item->next)
        ++count;
    return count;
}

// Returns null past the end: index 2 in a list of two steps off the last item. A negative index
// never meets 0 on the way, so it runs off the end and gives null too.
const DSelectCol* itemAt(const DSelectCol* item, int index)
{
    for (; item && index != 0; --index)
        item = item->next;
    return item;
}

// Reaches through two pointers, either of which may be null: without the SELECT or without the
// clause, the result is the member's neutral value.
template <class Clause, class Member>
Member inClause(const DSelect* select, Clause* DSelect::*clause, Member Clause::*member)
{
    return get(get(select, clause), member);
}

// The context comes from the SELECT, since the clause record is asked only for its token.
template <class Clause>
Part clausePart(const DSelect* select, Clause* DSelect::*clause, DParserToken Clause::*member)
{
    return {get(select, &DSelect::context), inClause(select, clause, member)};
}

// Null for a clause that was not written, which is how the split into parts below recognizes one.
template <class Clause>
const char* clauseStart(const Clause* clause)
{
    return get(clause, &Clause::clause).start;
}

const DExpr* exprOf(const DSelectCol* item)
{
    return get(item, &DSelectCol::expr);
}

} // namespace

const DSelect* dparser_select(const DParserContext* context)
{
    return get(context, &DParserContext::lastSelect);
}

const char* dparser_select_start(const DSelect* select)
{
    return get(select, &DSelect::start);
}

// Both ends must be known; a SELECT with only one of them has length 0.
int dparser_select_length(const DSelect* select)
{
    return select && select->start && select->end ? static_cast<int>(select->end - select->start) : 0;
}

int dparser_select_is_distinct(const DSelect* select)
{
    return get(select, &DSelect::distinct);
}

int dparser_select_number_of_columns(const DSelect* select)
{
    return countItems(get(select, &DSelect::columns));
}

// Index 0 is the first column; an index out of range gives null.
const DSelectCol* dparser_select_column_at(const DSelect* select, int index)
{
    return itemAt(get(select, &DSelect::columns), index);
}

const DSelectTab* dparser_select_tab(const DSelect* select)
{
    return get(select, &DSelect::from);
}

const DExpr* dparser_select_where_expr(const DSelect* select)
{
    return inClause(select, &DSelect::where, &DSelectWhere::expr);
}

// The text of the condition alone, taken from its expression and not from the clause.
const char* dparser_select_where_string(const DSelect* select)
{
    return dparser_expr_complex(dparser_select_where_expr(select));
}

const DExpr* dparser_select_having_expr(const DSelect* select)
{
    return inClause(select, &DSelect::having, &DSelectHaving::expr);
}

const char* dparser_select_having_string(const DSelect* select)
{
    return dparser_expr_complex(dparser_select_having_expr(select));
}

// Item 0 is the head of the list, so counting from it covers the whole list; without the clause it
// is null and the count is 0.
int dparser_select_order_by_number_of_columns(const DSelect* select)
{
    return countItems(dparser_select_order_by_column_at(select, 0));
}

const DSelectCol* dparser_select_order_by_column_at(const DSelect* select, int index)
{
    return itemAt(inClause(select, &DSelect::orderBy, &DSelectOrderBy::items), index);
}

const char* dparser_select_order_by_string(const DSelect* select)
{
    return clausePart(select, &DSelect::orderBy, &DSelectOrderBy::text).text();
}

int dparser_select_group_by_number_of_columns(const DSelect* select)
{
    return countItems(dparser_select_group_by_column_at(select, 0));
}

const DSelectCol* dparser_select_group_by_column_at(const DSelect* select, int index)
{
    return itemAt(inClause(select, &DSelect::groupBy, &DSelectGroupBy::items), index);
}

const char* dparser_select_group_by_string(const DSelect* select)
{
    return clausePart(select, &DSelect::groupBy, &DSelectGroupBy::text).text();
}

// The values of this clause are read with name(), so they come from the context's nameOf; only the
// clause as a whole, further down, is read with text().
const char* dparser_select_limit_limit(const DSelect* select)
{
    return clausePart(select, &DSelect::limit, &DSelectLimit::rowCount).name();
}

const char* dparser_select_limit_offset(const DSelect* select)
{
    return clausePart(select, &DSelect::limit, &DSelectLimit::offset).name();
}

const char* dparser_select_limit_fetch_option(const DSelect* select)
{
    return clausePart(select, &DSelect::limit, &DSelectLimit::fetchOption).name();
}

int dparser_select_limit_is_fetch_percent(const DSelect* select)
{
    return inClause(select, &DSelect::limit, &DSelectLimit::isPercent);
}

const char* dparser_select_limit_return_option(const DSelect* select)
{
    return clausePart(select, &DSelect::limit, &DSelectLimit::returnOption).name();
}

const char* dparser_select_limit_string(const DSelect* select)
{
    return clausePart(select, &DSelect::limit, &DSelectLimit::clause).text();
}

// Cuts the last SELECT into consecutive stretches, each from the start of its clause to the start
// of the next one present. In "SELECT a FROM t WHERE b" the clauses start at 0, 9 and 16 and the
// text ends at 23, so WHERE gets 16 to 23, FROM 9 to 16 and SELECT 0 to 9. Returns the SELECT
// part, also when the caller passes no place for it.
const char* dparser_select_by_parts(DParserContext* context, const char** selectPart, const char** intoPart,
                                    const char** fromPart, const char** wherePart, const char** groupByPart,
                                    const char** havingPart, const char** orderByPart, const char** limitPart)
{
    // An empty record stands in when there is no context, no SELECT or no start, so that the
    // outputs are still written, as null.
    const DSelect none;
    const DSelect& select = dparser_select_start(dparser_select(context)) ? *context->lastSelect : none;
    // Must stay in reverse text order: the loop uses the start of one clause as the end of the one
    // before it, and another order would give stretches of negative length.
    const std::pair<const char*, const char**> lastToFirst[] = {{clauseStart(select.limit), limitPart},
                                                                {clauseStart(select.orderBy), orderByPart},
                                                                {clauseStart(select.having), havingPart},
                                                                {clauseStart(select.groupBy), groupByPart},
                                                                {clauseStart(select.where), wherePart},
                                                                {select.fromStart, fromPart},
                                                                {select.intoStart, intoPart},
                                                                {select.start, selectPart}};

    // Without a recorded end, the last clause runs to the end of the whole text.
    const char* end = select.lastClauseEnd ? select.lastClauseEnd : context ? context->sql.end() : nullptr;
    const char* text = nullptr;
    for (const auto& [start, output] : lastToFirst) {
        text = start ? context->textOf(DParserToken::between(start, end)) : nullptr;
        // A missing clause leaves the end where it is, so the clause before it reaches to the next
        // one that exists.
        if (start)
            end = start;
        // A caller may pass null for a part it does not want.
        if (output)
            *output = text;
    }
    return text;
}

const DSelectCol* dparser_select_column_next(const DSelectCol* item)
{
    return get(item, &DSelectCol::next);
}

// Prefers the text of the expression and falls back to the item's own stretch when there is no
// expression, or one without a recorded stretch.
const char* dparser_select_column_complex(const DSelectCol* item)
{
    return exprOf(item) && item->expr->whole ? dparser_expr_complex(item->expr) : part(item, &DSelectCol::whole).name();
}

// Chooses between expression and item in the same order as the text above, so that position and
// text describe the same stretch.
int dparser_select_column_complex_start(const DSelect* select, const DSelectCol* item)
{
    return part(exprOf(item), &DExpr::whole).orElse(part(item, &DSelectCol::whole)).start(select);
}

// The aggregate belongs to the expression; an item without one gives null.
const char* dparser_select_column_aggre_func(const DSelectCol* item)
{
    return dparser_expr_aggre_func(exprOf(item));
}

const char* dparser_select_column_aggre_func_param(const DSelectCol* item)
{
    return dparser_expr_aggre_func_param(exprOf(item));
}

int dparser_select_column_is_desc(const DSelectCol* item)
{
    return get(item, &DSelectCol::isDescending);
}

int dparser_select_column_nulls_order(const DSelectCol* item)
{
    return get(item, &DSelectCol::nullsOrder);
}

const char* dparser_select_column_func(const DSelectCol* item)
{
    return part(item, &DSelectCol::function).name();
}

// The last argument is pasted into each of the five functions, where record is their parameter.
// For the table and the column name, the item's own token comes first and the expression's name
// part is the fallback; parent0 and parent1 exist only in the expression.
DPARSER_DEFINE_NAME_PART(dparser_select_column, parent0, DSelectCol, namePart(exprOf(record), &DNameParts::parent0))
DPARSER_DEFINE_NAME_PART(dparser_select_column, parent1, DSelectCol, namePart(exprOf(record), &DNameParts::parent1))
DPARSER_DEFINE_NAME_PART(dparser_select_column, parent2, DSelectCol,
                         part(record, &DSelectCol::table).orElse(namePart(exprOf(record), &DNameParts::parent2)))
DPARSER_DEFINE_NAME_PART(dparser_select_column, name, DSelectCol,
                         part(record, &DSelectCol::column).orElse(namePart(exprOf(record), &DNameParts::name)))
DPARSER_DEFINE_NAME_PART(dparser_select_column, alias, DSelectCol, part(record, &DSelectCol::alias))

} // namespace QB
