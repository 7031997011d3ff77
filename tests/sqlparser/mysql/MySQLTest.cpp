/*
 * Checks the MySQL dialect, from single tokens up to stored programs. Conditions are compared as
 * braced strings, and text that the parser reads without storing it must turn up in the notes. For
 * routines and events the tests read DParserMySQLState, which keeps names, parameter lists and
 * offsets into the statement, while the bodies are skipped.
 */
#include "../Parsed.h"
#include "sqlparser/mysql/DParserMySQLState.h"
#include "sqlparser/mysql/MySQLTokenizer.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using Token = MySQLToken;

// The unnamed namespace gives this function internal linkage, so it cannot clash with the
// functions of the same name in the tests of other dialects.
Parsed parse(const std::string& sql)
{
    return {DParserLangMySQL, sql};
}

TEST(MySQL, FindsWhereATokenEnds)
{
    const std::tuple<const char*, int, int> cases[] = {
        {R"('c:\\' ')", Token::String, 6}, {R"("a\"b" ")", Token::String, 6},
        {R"(`a``\` `)", Token::Id, 6},     {"-- a\nb", Token::Space, 4},
        {"--\ra\nb", Token::Space, 4},     {"--\"2\"", Token::Minus, 1},
        {"--", Token::Minus, 1},           {"#a\nb", Token::Space, 2},
        {"/* /* */ */", Token::Space, 8},  {"*/", Token::Star, 1},
        {"123abc", Token::Id, 6},          {"1e", Token::Id, 2},
        {"1.5abc", Token::Float, 3},       {".5e", Token::Dot, 1},
        {"0x1F", Token::Blob, 4},          {"0x1G", Token::Id, 4},
        {"0b01", Token::Bitnum, 4},        {"B'01z'", Token::Illegal, 4},
        {"x'0A1'", Token::Illegal, 6},     {"_utf8mb4'a'", Token::Introducer, 8},
        {"_utf8mb4 'a'", Token::Id, 8},    {"N'a'", Token::Introducer, 1},
        {"not'a'", Token::Not, 3},         {":name", Token::Variable, 5},
        {":=", Token::Colon, 1},           {"[abc", Token::Illegal, 4},
    };
    for (const auto& [sql, code, length] : cases) {
        // Declared inside the loop, so that a row starts outside an executable comment whatever
        // happened in the row before.
        bool inExecutableComment = false;
        EXPECT_THAT(DParserMySQLGetToken(sql, inExecutableComment), FieldsAre(code, length, false)) << sql;
    }
}

TEST(MySQL, GroupsOperatorsByPrecedence)
{
    // In this dialect || stands on the level of OR: b AND c groups first in the third row. NOT
    // takes the whole comparison a = 1, and an INTERVAL with its unit is one operand, as are
    // adjacent strings after an introducer.
    const std::pair<std::string, std::string> cases[] = {
        {"a OR b AND c = 1 + 2 * 3", "{a OR {b AND {c = {1 + {2 * 3}}}}}"},
        {"a BETWEEN 1 AND 2 AND b NOT RLIKE c", "{{a BETWEEN 1 AND 2} AND {b NOT RLIKE c}}"},
        {"NOT a = 1 || b AND c", "{NOT{a = 1} || {b AND c}}"},
        {"a < b + INTERVAL day + 1 DAY AND c", "{{a < {b + INTERVAL day + 1 DAY}} AND c}"},
        {"a = _latin1'x' 'y' OR isnull(data)", "{{a = _latin1'x' 'y'} OR isnull(data)}"},
        // Comparisons on one level from left to right; LIKE, IN and BETWEEN tighter, and left to right among them,
        // but for the upper bound of BETWEEN.
        {"a = b > 5", "{{a = b} > 5}"},
        {"a < b IS NULL = c", "{{{a < b} IS NULL} = c}"},
        {"a = b IN (1, 10)", "{a = {b IN (1, 10)}}"},
        {"a = b NOT  IN (1) <> c", "{{a = {b NOT IN (1)}} <> c}"},
        {"a LIKE b < c", "{{a LIKE b} < c}"},
        {"a <= b NOT LIKE c IN (d)", "{a <= {{b NOT LIKE c} IN (d)}}"},
        {"a BETWEEN 0 AND b < 5", "{{a BETWEEN 0 AND b} < 5}"},
        {"a BETWEEN 0 AND b LIKE c", "{a BETWEEN 0 AND b LIKE c}"},
    };
    for (const auto& [condition, tree] : cases) {
        const Parsed parsed = parse("SELECT 1 FROM DUAL WHERE " + condition);
        // The words of an operator are joined by one blank, so NOT  IN written with two comes out
        // as NOT IN.
        EXPECT_EQ(parsed.where(), tree);
        EXPECT_THAT(parsed.notes(), IsEmpty()) << condition;
    }
}

TEST(MySQL, NotesWhatItDoesNotStore)
{
    // The content of an executable comment is parsed as SQL, so SQL_NO_CACHE is noted by itself
    // and again with the comment around it. Once the column a has been read, SQL_NO_CACHE in the
    // first row is no option any more and leaves no note. Index hints that follow each other share
    // one note.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"SQL_CACHE ALL STRAIGHT_JOIN a SQL_NO_CACHE", {"SQL_CACHE", "STRAIGHT_JOIN"}},
        {"/*!40101 SQL_NO_CACHE */ a", {"SQL_NO_CACHE", "/*!40101 SQL_NO_CACHE */"}},
        {"1 /*M!+1*/ + 2", {"/*M!+1*/"}},
        {"a FROM t JOIN u x USE KEY (i) IGNORE INDEX FOR ORDER BY (j) ON 1",
         {"USE KEY (i) IGNORE INDEX FOR ORDER BY (j)"}},
        {"a FROM t GROUP BY a WITH ROLLUP", {"WITH ROLLUP"}},
        {"a FROM t UNION DISTINCT SELECT 1", {"UNION DISTINCT"}},
        {"a FROM t FOR UPDATE", {"FOR UPDATE"}},
        {"a FROM t PROCEDURE p() LOCK IN SHARE MODE", {"PROCEDURE p() LOCK IN SHARE MODE"}},
        {"a INTO OUTFILE 'f' FIELDS ESCAPED BY ''", {"INTO OUTFILE 'f' FIELDS ESCAPED BY ''"}},
    };
    for (const auto& [rest, notes] : cases) {
        const Parsed parsed = parse("SELECT " + rest);
        EXPECT_EQ(parsed.error(), "") << rest;
        // The order of the notes is left open, but their number is not: an additional note fails
        // the test.
        EXPECT_THAT(parsed.notes(), testing::UnorderedElementsAreArray(notes));
    }
}

TEST(MySQL, RecordsASelect)
{
    const Parsed parsed = parse("SELECT HIGH_PRIORITY DISTINCTROW 'a' 'b' 'c', d 'e' FROM S.t x STRAIGHT_JOIN u "
                                "LIMIT 5, 10 INTO OUTFILE 'x'");
    // The result is more than a yes or no, as DISTINCTROW is reported as 2.
    EXPECT_EQ(dparser_select_is_distinct(parsed.select()), 2);
    // Three adjacent strings form one literal, so 'b' must not be taken for an alias of 'a'. After
    // the name d, a string is an alias.
    EXPECT_EQ(dparser_select_column_alias(parsed.column(0)), nullptr);
    EXPECT_STREQ(dparser_select_column_alias(parsed.column(1)), "e");
    EXPECT_EQ(parsed.from(), "{S.t:x STRAIGHT_JOIN u}");
    // In the comma form the offset comes first: LIMIT 5, 10 skips 5 rows and returns 10.
    EXPECT_STREQ(dparser_select_limit_limit(parsed.select()), "10");
    EXPECT_STREQ(dparser_select_limit_offset(parsed.select()), "5");
    // The pointer leads to the rest of the statement behind the last stored clause, which here is
    // the INTO after LIMIT.
    EXPECT_STREQ(parsed.select()->lastClauseEnd, "INTO OUTFILE 'x'");
}

TEST(MySQL, DescribesAProcedureAndSkipsItsBody)
{
    const Parsed parsed = parse(" CREATE DEFINER=`u`@'h' PROCEDURE s.p(IN a INT UNSIGNED, b CHAR(2) CHARSET x BINARY) "
                                "NO SQL BEGIN SELECT 1; SELECT !2; END");
    ASSERT_EQ(parsed.error(), "");
    EXPECT_EQ(dparser_last_stmt_type(parsed.context()), DParserStmtNone);
    const DParserRoutines& routines = parsed.state<DParserMySQLState>().routines;
    // The name starts at 34 and ends before the parenthesis at 37. The head ends at 91, right
    // after NO SQL; BEGIN follows after a blank. The statements in the body must not show up as
    // the last statement type.
    EXPECT_THAT(routines.procedures,
                ElementsAre(FieldsAre(DRoutineProcedure, "s", "p", "IN a INT UNSIGNED, b CHAR(2) CHARSET x BINARY", "",
                                      "DEFINER=`u`@'h'", "", "", 0, 34, 37, 91)));
    // The mode moves in front of the type, and the length of CHAR(2) is dropped although the
    // parameter text above keeps it.
    EXPECT_THAT(routines.parameters,
                ElementsAre(FieldsAre("a", "IN INT UNSIGNED"), FieldsAre("b", "CHAR CHARSET x BINARY")));
}

TEST(MySQL, DescribesFunctionsEventsAndBareParameters)
{
    // IF NOT EXISTS is passed over, so the name is at 41. The return type keeps its precision, and
    // 81 is where RETURN starts.
    EXPECT_THAT(parse("CREATE OR REPLACE FUNCTION IF NOT EXISTS f() RETURNS DECIMAL(5, 2) DETERMINISTIC RETURN 1")
                    .state<DParserMySQLState>()
                    .routines.functions,
                ElementsAre(FieldsAre(DRoutineFunction, "", "f", "", "DECIMAL(5, 2)", "", "", "", 0, 41, 42, 81)));
    // The offset 125 is that of DELETE, the first word after DO.
    EXPECT_THAT(parse("CREATE EVENT `e` ON SCHEDULE EVERY 1 DAY STARTS '2020-01-01' + INTERVAL 2 HOUR "
                      "ON COMPLETION PRESERVE DISABLE COMMENT 'c' DO DELETE FROM t")
                    .state<DParserMySQLState>()
                    .events,
                ElementsAre(FieldsAre("e", "", 125)));
    EXPECT_THAT(parse("(OUT a s.t, :b INT)").state<DParserMySQLState>().routines.parameters,
                ElementsAre(FieldsAre("a", "OUT s.t"), FieldsAre(":b", "INT")));
}

} // namespace
} // namespace QB
