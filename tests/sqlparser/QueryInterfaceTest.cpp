/*
 * Checks the functions through which a caller explores a parsed SELECT: its columns, clauses, FROM
 * tree and conditions, and the helpers for quoted names. Most tests parse one crafted text and
 * compare single answers with it, so the offsets and counts expected here depend on its exact
 * spelling. Missing things have fixed answers too: null for texts and nodes, zero for counts and
 * -1 for positions.
 */
#include "Parsed.h"
#include "sqlparser/Utilities.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::IsNull;
using testing::StrEq;

TEST(QueryInterface, TellsNamesAsReadAndAsWritten)
{
    // The leading blank is deliberate: it shows below that offsets count from the statement and
    // not from the start of the text.
    const Parsed parsed(DParserLangSQLite,
                        R"( SELECT t."A""b" AS c, u.*, count(*), sum(s.t.x), max(a, b) FROM [s].t x)");
    const DSelect* select = parsed.select();
    ASSERT_EQ(dparser_select_number_of_columns(select), 5);

    const DSelectCol* first = parsed.column(0);
    EXPECT_STREQ(dparser_select_column_parent2(first), "t");
    EXPECT_STREQ(dparser_select_column_name(first), "A\"b");
    EXPECT_STREQ(dparser_select_column_formatted_name(first), R"("A""b")");
    EXPECT_STREQ(dparser_select_column_formatted_name_quote(first), "\"");
    // From the S of SELECT, `t` is at 7, the dot at 8 and the quote at 9. The length of 6 covers
    // both outer quotes and the doubled one.
    EXPECT_EQ(dparser_select_column_formatted_name_start(select, first), 9);
    EXPECT_EQ(dparser_select_column_formatted_name_length(first), 6);
    EXPECT_STREQ(dparser_select_column_alias(first), "c");
    EXPECT_STREQ(dparser_select_column_complex(first), R"(t."A""b")");

    EXPECT_STREQ(dparser_select_column_parent2(parsed.column(1)), "u");
    EXPECT_STREQ(dparser_select_column_aggre_func_param(parsed.column(2)), "*");
    EXPECT_STREQ(dparser_select_column_aggre_func(parsed.column(3)), "sum");
    // `parent2` is the nearest qualifier and `parent1` the one outside it, so `s.t.x` has `s`
    // here.
    EXPECT_STREQ(dparser_select_column_parent1(parsed.column(3)), "s");
    // With two arguments, SQLite's `max` is an ordinary function and not an aggregate.
    EXPECT_EQ(dparser_select_column_aggre_func(parsed.column(4)), nullptr);

    EXPECT_EQ(parsed.from(), "s.t:x");
    EXPECT_STREQ(dparser_select_tab_formatted_parent_quote(dparser_select_tab(select)), "[");
}

TEST(QueryInterface, AnswersNeutrallyForWhatIsMissing)
{
    const Parsed parsed(DParserLangSQLite, "SELECT a");
    const DSelect* select = parsed.select();
    EXPECT_EQ(parsed.column(1), nullptr);
    EXPECT_EQ(parsed.column(-1), nullptr);
    EXPECT_EQ(dparser_select_where_string(select), nullptr);
    EXPECT_EQ(dparser_select_limit_limit(select), nullptr);
    EXPECT_EQ(dparser_select_number_of_tables(select), 0);
    EXPECT_EQ(dparser_select_column_formatted_alias_start(select, parsed.column(0)), -1);
    EXPECT_EQ(dparser_select_column_formatted_name_start(nullptr, parsed.column(0)), -1);
    EXPECT_EQ(dparser_select_tab_next(nullptr), nullptr);
    EXPECT_EQ(dparser_expr_deepest_root(parsed.column(0)->expr, nullptr), nullptr);
    EXPECT_EQ(dparser_select_by_parts(nullptr, {}, {}, {}, {}, {}, {}, {}, {}), nullptr);
}

TEST(QueryInterface, CutsASelectIntoItsClauses)
{
    const Parsed parsed(DParserLangSQLite, "SELECT a FROM t WHERE x = 1 GROUP BY a, b ORDER BY a DESC LIMIT 5, 10;");
    const char* p[8];
    // Fills all eight slots, in the order of the text, with null for a clause that is absent. Each
    // piece keeps its trailing blank, but the final semicolon is left out.
    dparser_select_by_parts(parsed.context(), p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7);
    EXPECT_THAT(p, ElementsAre(StrEq("SELECT a "), IsNull(), StrEq("FROM t "), StrEq("WHERE x = 1 "),
                               StrEq("GROUP BY a, b "), IsNull(), StrEq("ORDER BY a DESC "), StrEq("LIMIT 5, 10")));
    EXPECT_STREQ(dparser_select_group_by_string(parsed.select()), "a, b");
    EXPECT_TRUE(dparser_select_column_is_desc(dparser_select_order_by_column_at(parsed.select(), 0)));
    // In the form with a comma the offset comes first, so 5 is the offset and 10 the limit.
    EXPECT_STREQ(dparser_select_limit_limit(parsed.select()), "10");
    EXPECT_STREQ(dparser_select_limit_offset(parsed.select()), "5");
}

TEST(QueryInterface, WalksTheFromTree)
{
    const Parsed parsed(DParserLangSQLite, R"(SELECT * FROM ((a)), (b JOIN c USING (x, y, "z")))");
    const DSelect* select = parsed.select();
    const DSelectTab* a = dparser_select_tab_first(select);
    const DSelectTab* b = dparser_select_tab_at(select, 1);
    const DSelectTab* c = dparser_select_tab_next(b);
    EXPECT_STREQ(dparser_select_tab_name(c), "c");
    EXPECT_EQ(dparser_select_tab_next(c), nullptr);
    EXPECT_EQ(get_prev_tab_in_parent(c), b);
    // One more than the three names in the text, so this number must not be used to bound a walk
    // with `next`, which ends at `c`.
    EXPECT_EQ(dparser_select_number_of_tables(select), 4);
    EXPECT_EQ(dparser_select_tab_inside_number_of_parens(a), 2);
    EXPECT_EQ(dparser_select_tab_deepest_root(a, c), dparser_select_tab(select));

    const DExpr* chain = dparser_select_tab_on_expr_lr(b, c);
    EXPECT_EQ(dparser_expr_number_of_using_items(chain), 3);
    EXPECT_STREQ(dparser_expr_using_item_at(chain, 2), "z");
    EXPECT_EQ(dparser_expr_using_item_at(chain, 3), nullptr);
    // USING is kept as comparisons between the two tables: the operand after the first one belongs
    // to `c`.
    EXPECT_STREQ(dparser_expr_parent2(dparser_expr_next(dparser_expr_first(chain))), "c");
}

TEST(QueryInterface, TellsHowDeepInParenthesesEachOperatorStands)
{
    const Parsed parsed(DParserLangSQLite, "SELECT 1 WHERE a = 1 AND (b = 2 OR c = 3)");
    std::vector<int> levels;
    for (auto* leaf = dparser_expr_first(dparser_select_where_expr(parsed.select())); leaf;
         leaf = dparser_expr_next(leaf))
        levels.push_back(dparser_expr_parens_level(leaf));
    // Each operand carries the level of the operator before it. So `b` still has 0, from the AND,
    // though it stands inside the parentheses, while `2`, `c` and `3` have 1.
    EXPECT_THAT(levels, ElementsAre(0, 0, 0, 1, 1, 1));
}

TEST(Utilities, DequoteTakesOffOneLevel)
{
    // Each pair is copied because the list's elements are const and the function writes into the
    // text.
    for (auto [text, expected] :
         {std::pair<std::string, std::string>{"'it''s'", "it's"}, {"[a]]b]", "a]b"}, {"``", ""}}) {
        EXPECT_EQ(DParserDequote(text.data()), static_cast<int>(expected.size()));
        // Compared through `c_str` because the string object keeps its old size; the shortened
        // text ends at the terminator written into it.
        EXPECT_EQ(text.c_str(), expected);
    }
    // Text without quotes gives -1, which differs from the 0 for an empty quoted name.
    EXPECT_EQ(DParserDequote(std::string("abc").data()), -1);
}

TEST(Utilities, NamesFoldAndCompareByDialect)
{
    DParserContext oracle(DParserLangOracle, "", DParserModeParse);
    DParserContext postgres(DParserLangPostgreSQL, "", DParserModeParse);
    DParserContext mysql(DParserLangMySQL, "", DParserModeParse);
    // An unquoted name folds to upper case in Oracle and to lower case in PostgreSQL; a quoted one
    // keeps its case and loses its quotes.
    EXPECT_EQ(DParserGetNameFromToken(&oracle, {"Emp", 3}), "EMP");
    EXPECT_EQ(DParserGetNameFromToken(&oracle, {"\"Emp\"", 5}), "Emp");
    EXPECT_EQ(DParserGetNameFromToken(&postgres, {"Emp", 3}), "emp");
    EXPECT_NE(DParserNameCmp(&mysql, "a", "A"), 0);
    dparser_set_mysql_lower_case_table_names(&mysql, 1);
    EXPECT_EQ(DParserNameCmp(&mysql, "a", "A"), 0);
    // Shows that the order ignores case as well: by plain character codes `a` would come after
    // `A`.
    EXPECT_LT(DParserNameCmp(&mysql, "a", "Ab"), 0);
}

} // namespace
} // namespace QB
