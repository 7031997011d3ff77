// The parser library as its users see it: parse a text, then ask about its last SELECT.
//
// Every function takes null and then answers null, 0, or -1 for a `_start`. Strings and records belong to the context.
// A name comes without its quotes, or else folded to the dialect's letter case; its `formatted` twin is the text as
// written. A `_start` is a byte offset from the start of the given SELECT. A context serves one thread at a time.
#pragma once

namespace QB {

struct DExpr;
struct DParserContext;
struct DQenParam;
struct DSelect;
struct DSelectCol;
struct DSelectTab;

enum DParserLangType {
    DParserLangNone,
    DParserLangMySQL,
    DParserLangPostgreSQL,
    DParserLangOracle,
    DParserLangSQLite,
    DParserLangMSSQL,
};

enum DParserMode {
    DParserModeParse,
    DParserModeLexOnly,  ///< Only the placeholders are recorded.
    DParserModeWildcard, ///< Set by a grammar: the rest of the text is a body that is not parsed.
};

enum DParserStmtType { DParserStmtNone, DParserStmtOther, DParserStmtSelect };

// The context.

/// Parses the text, which must outlive the context unchanged. Null when `language` is no dialect or memory is short.
/// `quotedIdentifiers` tells whether SQL Server reads "a" as a name or as a string.
DParserContext* dparser_create(int language, const char* text, int quotedIdentifiers);
DParserContext* dparser_create_lex(int language, const char* text, int quotedIdentifiers);
DParserContext* dparser_create_parser(int language, const char* text, int mode, int quotedIdentifiers);
void dparser_free(DParserContext* context);

/// Errors that a grammar absorbed are not counted.
int dparser_number_of_error(const DParserContext* context);
const char* dparser_last_error_msg(const DParserContext* context);
int dparser_last_stmt_type(const DParserContext* context);
/// Only SELECT and some kinds of CREATE count as statements here.
int dparser_is_multi_stmts(const DParserContext* context);
void dparser_set_mysql_lower_case_table_names(DParserContext* context, int value);
int dparser_mysql_lower_case_table_names(const DParserContext* context);

// Placeholders such as [$id], with offsets from the start of the text.

int dparser_number_of_quenlor_param(const DParserContext* context);
const DQenParam* dparser_quenlor_param_at(const DParserContext* context, int index);
int dparser_quenlor_param_start(const DQenParam* parameter);
int dparser_quenlor_param_length(const DQenParam* parameter);

// The SELECT.

/// The outermost of nested SELECTs, and the last member of a compound.
const DSelect* dparser_select(const DParserContext* context);
const char* dparser_select_start(const DSelect* select);
int dparser_select_length(const DSelect* select);
int dparser_select_is_distinct(const DSelect* select);
int dparser_select_number_of_columns(const DSelect* select);
const DSelectCol* dparser_select_column_at(const DSelect* select, int index);
const DSelectTab* dparser_select_tab(const DSelect* select);
const DExpr* dparser_select_where_expr(const DSelect* select);
const char* dparser_select_where_string(const DSelect* select);
const DExpr* dparser_select_having_expr(const DSelect* select);
const char* dparser_select_having_string(const DSelect* select);
int dparser_select_order_by_number_of_columns(const DSelect* select);
const DSelectCol* dparser_select_order_by_column_at(const DSelect* select, int index);
const char* dparser_select_order_by_string(const DSelect* select);
int dparser_select_group_by_number_of_columns(const DSelect* select);
const DSelectCol* dparser_select_group_by_column_at(const DSelect* select, int index);
const char* dparser_select_group_by_string(const DSelect* select);
const char* dparser_select_limit_limit(const DSelect* select);
const char* dparser_select_limit_offset(const DSelect* select);
const char* dparser_select_limit_fetch_option(const DSelect* select);
int dparser_select_limit_is_fetch_percent(const DSelect* select);
const char* dparser_select_limit_return_option(const DSelect* select);
const char* dparser_select_limit_string(const DSelect* select);
/// Cuts the text of the last SELECT into its clauses, each running to the start of the next. Returns the first.
const char* dparser_select_by_parts(DParserContext* context, const char** selectPart, const char** intoPart,
                                    const char** fromPart, const char** wherePart, const char** groupByPart,
                                    const char** havingPart, const char** orderByPart, const char** limitPart);

// Items of the select list, of GROUP BY and ORDER BY, and of IN lists.

const DSelectCol* dparser_select_column_next(const DSelectCol* item);
const char* dparser_select_column_parent0(const DSelectCol* item);
const char* dparser_select_column_parent1(const DSelectCol* item);
const char* dparser_select_column_parent2(const DSelectCol* item);
const char* dparser_select_column_name(const DSelectCol* item);
const char* dparser_select_column_alias(const DSelectCol* item);
/// The text of the item's expression.
const char* dparser_select_column_complex(const DSelectCol* item);
int dparser_select_column_complex_start(const DSelect* select, const DSelectCol* item);
const char* dparser_select_column_aggre_func(const DSelectCol* item);
const char* dparser_select_column_aggre_func_param(const DSelectCol* item);
int dparser_select_column_is_desc(const DSelectCol* item);
int dparser_select_column_nulls_order(const DSelectCol* item);
const char* dparser_select_column_func(const DSelectCol* item);

const char* dparser_select_column_formatted_parent0(const DSelectCol* item);
int dparser_select_column_formatted_parent0_start(const DSelect* select, const DSelectCol* item);
int dparser_select_column_formatted_parent0_length(const DSelectCol* item);
const char* dparser_select_column_formatted_parent0_quote(const DSelectCol* item);
const char* dparser_select_column_formatted_parent1(const DSelectCol* item);
int dparser_select_column_formatted_parent1_start(const DSelect* select, const DSelectCol* item);
int dparser_select_column_formatted_parent1_length(const DSelectCol* item);
const char* dparser_select_column_formatted_parent1_quote(const DSelectCol* item);
const char* dparser_select_column_formatted_parent2(const DSelectCol* item);
int dparser_select_column_formatted_parent2_start(const DSelect* select, const DSelectCol* item);
int dparser_select_column_formatted_parent2_length(const DSelectCol* item);
const char* dparser_select_column_formatted_parent2_quote(const DSelectCol* item);
const char* dparser_select_column_formatted_name(const DSelectCol* item);
int dparser_select_column_formatted_name_start(const DSelect* select, const DSelectCol* item);
int dparser_select_column_formatted_name_length(const DSelectCol* item);
const char* dparser_select_column_formatted_name_quote(const DSelectCol* item);
const char* dparser_select_column_formatted_alias(const DSelectCol* item);
int dparser_select_column_formatted_alias_start(const DSelect* select, const DSelectCol* item);
int dparser_select_column_formatted_alias_length(const DSelectCol* item);
const char* dparser_select_column_formatted_alias_quote(const DSelectCol* item);

// The FROM tree.

const DSelectTab* dparser_select_tab_left(const DSelectTab* node);
const DSelectTab* dparser_select_tab_right(const DSelectTab* node);
const DSelectTab* dparser_select_tab_parent_tab(const DSelectTab* node);
/// The ON condition, or the chain of equalities that a USING list stands for.
const DExpr* dparser_select_tab_on_expr(const DSelectTab* node);
const char* dparser_select_tab_join_op(const DSelectTab* node);
const char* dparser_select_tab_parent0(const DSelectTab* node);
const char* dparser_select_tab_parent1(const DSelectTab* node);
const char* dparser_select_tab_parent(const DSelectTab* node);
const char* dparser_select_tab_name(const DSelectTab* node);
const char* dparser_select_tab_alias(const DSelectTab* node);
const char* dparser_select_tab_complex(const DSelectTab* node);
int dparser_select_tab_complex_start(const DSelect* select, const DSelectTab* node);
int dparser_select_tab_inside_number_of_parens(const DSelectTab* node);
/// How deep in parentheses the operator before the node stands.
int dparser_select_tab_parens_level(const DSelectTab* node);
/// The leaves, in text order.
const DSelectTab* dparser_select_tab_first(const DSelect* select);
const DSelectTab* dparser_select_tab_next(const DSelectTab* node);
const DSelectTab* dparser_select_tab_at(const DSelect* select, int index);
/// Counts the leaves, and the groups around a single item.
int dparser_select_number_of_tables(const DSelect* select);
const DSelectTab* dparser_select_tab_deepest_root(const DSelectTab* a, const DSelectTab* b);
/// The condition of the join between two nodes.
const DExpr* dparser_select_tab_on_expr_lr(const DSelectTab* a, const DSelectTab* b);

const char* dparser_select_tab_formatted_parent0(const DSelectTab* node);
int dparser_select_tab_formatted_parent0_start(const DSelect* select, const DSelectTab* node);
int dparser_select_tab_formatted_parent0_length(const DSelectTab* node);
const char* dparser_select_tab_formatted_parent0_quote(const DSelectTab* node);
const char* dparser_select_tab_formatted_parent1(const DSelectTab* node);
int dparser_select_tab_formatted_parent1_start(const DSelect* select, const DSelectTab* node);
int dparser_select_tab_formatted_parent1_length(const DSelectTab* node);
const char* dparser_select_tab_formatted_parent1_quote(const DSelectTab* node);
const char* dparser_select_tab_formatted_parent(const DSelectTab* node);
int dparser_select_tab_formatted_parent_start(const DSelect* select, const DSelectTab* node);
int dparser_select_tab_formatted_parent_length(const DSelectTab* node);
const char* dparser_select_tab_formatted_parent_quote(const DSelectTab* node);
const char* dparser_select_tab_formatted_name(const DSelectTab* node);
int dparser_select_tab_formatted_name_start(const DSelect* select, const DSelectTab* node);
int dparser_select_tab_formatted_name_length(const DSelectTab* node);
const char* dparser_select_tab_formatted_name_quote(const DSelectTab* node);
const char* dparser_select_tab_formatted_alias(const DSelectTab* node);
int dparser_select_tab_formatted_alias_start(const DSelect* select, const DSelectTab* node);
int dparser_select_tab_formatted_alias_length(const DSelectTab* node);
const char* dparser_select_tab_formatted_alias_quote(const DSelectTab* node);

// Expressions.

const DExpr* dparser_expr_left(const DExpr* node);
const DExpr* dparser_expr_right(const DExpr* node);
const DExpr* dparser_expr_parent_expr(const DExpr* node);
const char* dparser_expr_op(const DExpr* node);
const char* dparser_expr_parent1(const DExpr* node);
const char* dparser_expr_parent2(const DExpr* node);
const char* dparser_expr_name(const DExpr* node);
const char* dparser_expr_complex(const DExpr* node);
int dparser_expr_complex_start(const DSelect* select, const DExpr* node);
int dparser_expr_complex_length(const DExpr* node);
int dparser_expr_is_not_expr(const DExpr* node);
int dparser_expr_expr_inside_not_expr_start(const DSelect* select, const DExpr* node);
int dparser_expr_expr_inside_not_expr_length(const DExpr* node);
const char* dparser_expr_aggre_func(const DExpr* node);
const char* dparser_expr_aggre_func_param(const DExpr* node);
const DSelectCol* dparser_expr_list_item(const DExpr* node);
int dparser_expr_inside_number_of_parens(const DExpr* node);
/// How deep in parentheses the operator before the node stands.
int dparser_expr_parens_level(const DExpr* node);
/// The leaves, in text order.
const DExpr* dparser_expr_first(const DExpr* node);
const DExpr* dparser_expr_next(const DExpr* node);
const DExpr* dparser_expr_deepest_root(const DExpr* a, const DExpr* b);
int dparser_expr_is_using(const DExpr* node);
int dparser_expr_number_of_using_items(const DExpr* node);
const char* dparser_expr_using_item_at(const DExpr* node, int index);
const char* dparser_expr_formatted_using_item_at(const DExpr* node, int index);

const char* dparser_expr_formatted_parent1(const DExpr* node);
int dparser_expr_formatted_parent1_start(const DSelect* select, const DExpr* node);
int dparser_expr_formatted_parent1_length(const DExpr* node);
const char* dparser_expr_formatted_parent1_quote(const DExpr* node);
const char* dparser_expr_formatted_parent2(const DExpr* node);
int dparser_expr_formatted_parent2_start(const DSelect* select, const DExpr* node);
int dparser_expr_formatted_parent2_length(const DExpr* node);
const char* dparser_expr_formatted_parent2_quote(const DExpr* node);
const char* dparser_expr_formatted_name(const DExpr* node);
int dparser_expr_formatted_name_start(const DSelect* select, const DExpr* node);
int dparser_expr_formatted_name_length(const DExpr* node);
const char* dparser_expr_formatted_name_quote(const DExpr* node);

// Walks of both trees.

int get_number_of_tables(const DSelectTab* node);
const DSelectTab* get_left_bottom_most_tab(const DSelectTab* node);
/// The leaf just before the node in text order.
const DSelectTab* get_prev_tab_in_parent(const DSelectTab* node);
const DSelectTab* get_common_tab_root(const DSelectTab* a, const DSelectTab* b);
const DExpr* get_left_bottom_most_expr(const DExpr* node);
const DExpr* get_prev_expr_in_parent(const DExpr* node);
const DExpr* get_common_expr_root(const DExpr* a, const DExpr* b);

} // namespace QB
