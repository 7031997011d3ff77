/*
 * Checks the PostgreSQL dialect: dollar quoting, casts, JSON arrows, the forms of row limits and
 * the description of routines. The tokenizer is called directly for token ends, while the other
 * tests parse a text through Parsed and compare trees, notes and the routines in
 * DParserPostgreSQLState. Unquoted names and keywords are expected in lower case where the parser
 * stores them.
 */
#include "../Parsed.h"
#include "sqlparser/postgresql/DParserPostgreSQLState.h"
#include "sqlparser/postgresql/PostgreSQLTokenizer.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using Token = PostgreSQLToken;

Parsed parse(const std::string& sql)
{
    return {DParserLangPostgreSQL, sql};
}

// Maps null to an empty string, so that absent parts can stand in the same table as present ones.
// Building a std::string from a null pointer would be undefined behaviour.
std::string text(const char* string)
{
    return string ? string : "";
}

TEST(PostgreSQL, FindsWhereATokenEnds)
{
    // A dollar string ends only at its own tag: in the second row $$ is content and the first $x$
    // after it closes, giving 10. Without a closing tag only the dollar itself is illegal. A
    // backslash escapes the quote after E, not in a plain string. Operators stop before a sign or
    // a comment, so <=-1 yields <= and !=--a yields !=.
    const std::tuple<const char*, int, int> cases[] = {
        {"$$a;b$$;", Token::DollarString, 7},
        {"$x$ $$ $x$ $x$", Token::DollarString, 10},
        {"$1", Token::Illegal, 1},
        {"$x$ a", Token::Illegal, 1},
        {R"('a\' b')", Token::String, 4},
        {R"(E'a\' b')", Token::EscapeString, 8},
        {"b'01' ", Token::Bitnum, 5},
        {"b'012'", Token::Illegal, 4},
        {"B'01'", Token::Id, 1},
        {"123abc", Token::Illegal, 6},
        {"::int", Token::DoubleColon, 2},
        {"->>'k'", Token::Arrow, 3},
        {"<=-1", Token::Le, 2},
        {"<~ b", Token::Operator, 2},
        {"<-> b", Token::Operator, 3},
        {"!=--a", Token::Ne, 2},
        {"/* /* a */ b */c", Token::Space, 15},
        {"--a\rb\n", Token::Space, 3},
        {"[$$a$$]", Token::Lbracket, 1},
        {"?", Token::Illegal, 1},
    };
    for (const auto& [sql, code, length] : cases)
        EXPECT_THAT(DParserPostgreSQLGetToken(sql), FieldsAre(code, length, false)) << sql;
}

TEST(PostgreSQL, APlaceholderIsOneToken)
{
    // Placeholders must be recorded in both modes, whether the text is parsed or only split into
    // tokens.
    for (const int mode : {DParserModeParse, DParserModeLexOnly}) {
        const Parsed parsed(DParserLangPostgreSQL, "SELECT [$p], a[1], $$[$q]$$", mode);
        EXPECT_EQ(parsed.error(), "");
        // Only [$p] counts, at offset 7 with length 4. The subscript [1] is no placeholder, and
        // [$q] is content of a dollar string.
        EXPECT_THAT(parsed.context()->parameters, ElementsAre(FieldsAre(7, 4)));
    }
}

TEST(PostgreSQL, GroupsOperatorsByPrecedence)
{
    // IS binds more loosely than =, and NOT more loosely than both, so NOT encloses {a = b} IS NOT
    // NULL. Casts, arrows and subscripts stay inside their operand, while || groups before LIKE.
    // Words such as comment, new and old serve as names here.
    const std::pair<std::string, std::string> cases[] = {
        {"a OR b AND c = 1 + 2 * 3", "{a OR {b AND {c = {1 + {2 * 3}}}}}"},
        {"a BETWEEN 1 AND 2 AND b NOT ILIKE c", "{{a BETWEEN 1 AND 2} AND {b NOT ILIKE c}}"},
        {"NOT a = b IS NOT NULL", "NOT{{a = b} IS NOT NULL}"},
        {"a::int = -b::time(3) with time zone AND c", "{{a::int = -b::time(3) with time zone} AND c}"},
        {"a->'k'->>'l' LIKE b[1] || c", "{a->'k'->>'l' LIKE {b[1] || c}}"},
        {"a = ANY (b) OR a > ALL (SELECT 1)", "{{a = ANY (b)} OR {a > ALL (SELECT 1)}}"},
        {"a < DATE '2020-01-01' + interval '1 day'", "{a < {DATE '2020-01-01' + interval '1 day'}}"},
        {"comment = new.off AND old.force = current_user", "{{comment = new.off} AND {old.force = current_user}}"},
    };
    for (const auto& [condition, tree] : cases) {
        const Parsed parsed = parse("SELECT 1 WHERE " + condition);
        EXPECT_EQ(parsed.where(), tree);
        EXPECT_THAT(parsed.notes(), IsEmpty()) << condition;
    }
}

TEST(PostgreSQL, NotesWhatItDoesNotStore)
{
    const Parsed parsed =
        parse("SELECT DISTINCT ON (a, b) a FROM ONLY S.t x, (SELECT 1) d (y) WINDOW w AS (ORDER BY a) "
              "ORDER BY a USING > NULLS LAST FOR UPDATE OF t, d NOWAIT");
    // The notes follow the order of the text. ONLY and the column list (y) appear here because the
    // FROM string below does not show them.
    EXPECT_THAT(parsed.notes(), ElementsAre("DISTINCT ON (a, b)", "ONLY", "(y)", "WINDOW w AS (ORDER BY a)", "USING >",
                                            "NULLS LAST", "FOR UPDATE OF t, d NOWAIT"));
    EXPECT_EQ(parsed.from(), "{s.t:x , (SELECT 1):d}");
    EXPECT_EQ(dparser_select_is_distinct(parsed.select()), 1);
    const DSelectCol* key = dparser_select_order_by_column_at(parsed.select(), 0);
    // The key has no DESC; USING > alone makes it descending.
    EXPECT_EQ(dparser_select_column_is_desc(key), 1);
    EXPECT_EQ(dparser_select_column_nulls_order(key), 2);
}

TEST(PostgreSQL, RecordsEveryFormOfRowLimit)
{
    // ALL is kept as a count and not treated as a missing limit. FETCH without a number leaves the
    // count empty, and the word after FETCH tells that form from LIMIT.
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {"LIMIT ALL OFFSET 5", "all", "5", ""},
        {"LIMIT 2", "2", "", ""},
        {"OFFSET 5 ROWS", "", "5", ""},
        {"OFFSET 5 ROWS FETCH NEXT 2 ROWS ONLY", "2", "5", "next"},
        {"FETCH FIRST ROW ONLY", "", "", "first"},
    };
    for (const auto& [clause, count, offset, fetch] : cases) {
        const Parsed parsed = parse("SELECT a FROM t " + clause);
        EXPECT_EQ(text(dparser_select_limit_limit(parsed.select())), count) << clause;
        EXPECT_EQ(text(dparser_select_limit_offset(parsed.select())), offset) << clause;
        EXPECT_EQ(text(dparser_select_limit_fetch_option(parsed.select())), fetch) << clause;
        EXPECT_THAT(parsed.notes(), IsEmpty()) << clause;
    }
}

TEST(PostgreSQL, AbsorbsAnErrorInASubscript)
{
    // The slice 1:2 is an error inside the brackets from which the parser recovers: no error is
    // reported, and the column keeps its full text.
    const Parsed parsed = parse("SELECT a[1:2] FROM t");
    EXPECT_EQ(parsed.error(), "");
    EXPECT_STREQ(dparser_select_column_complex(parsed.column(0)), "a[1:2]");
}

TEST(PostgreSQL, DescribesAFunctionAndSkipsItsBody)
{
    // The ? after the function is an illegal token, yet no error may be reported, because the text
    // behind the description is not parsed.
    const Parsed parsed = parse("CREATE OR REPLACE FUNCTION S.f(a int, OUT b s.t[], character varying = 'x', IN int) "
                                "RETURNS TABLE (c time(3) with time zone) STABLE AS $$ x $$ LANGUAGE sql; SELECT ?");
    ASSERT_EQ(parsed.error(), "");
    EXPECT_EQ(dparser_last_stmt_type(parsed.context()), DParserStmtNone);
    const DParserRoutines& routines = parsed.state<DParserPostgreSQLState>().routines;
    EXPECT_THAT(routines.functions,
                ElementsAre(FieldsAre(DRoutineFunction, "s", "f", "a int, OUT b s.t[], character varying = 'x', IN int",
                                      "TABLE (c time(3) with time zone)", "", "", "", 0, 27, 30, 0)));
    // The columns of RETURNS TABLE are appended to the parameters, which is where c comes from.
    // Array brackets and the precision of time(3) are dropped, and the two words of character
    // varying are one type, not a name and a type.
    EXPECT_THAT(routines.parameters,
                ElementsAre(FieldsAre("a", "int"), FieldsAre("b", "OUT s.t"), FieldsAre("", "character varying"),
                            FieldsAre("", "IN int"), FieldsAre("c", "time with time zone")));
}

TEST(PostgreSQL, DescribesProceduresAndPackages)
{
    // A function with an OUT parameter and no RETURNS is listed among the procedures.
    for (const char* sql : {"CREATE PROCEDURE p() LANGUAGE sql AS $$ $$", "CREATE FUNCTION p(OUT a int) AS 'x'"})
        EXPECT_EQ(parse(sql).state<DParserPostgreSQLState>().routines.procedures.size(), 1U) << sql;
    // These offsets count from CREATE and not from the start of the text: p stands at 22, and
    // without the two leading blanks that gives 20, with the end at 21.
    EXPECT_THAT(parse("  CREATE PACKAGE BODY p AS x; END").state<DParserPostgreSQLState>().routines.packages,
                ElementsAre(FieldsAre(DRoutinePackage, "", "p", "", "", "", "", "", 0, 20, 21, 0)));
}

} // namespace
} // namespace QB
