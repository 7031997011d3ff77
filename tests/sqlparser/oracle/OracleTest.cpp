/*
 * Checks the Oracle dialect, whose peculiarities are alternative quoting, the (+) join mark,
 * partitioned tables and names folded to upper case. Tokens are tested on their own, and whole
 * texts are compared as braced strings, notes and clause texts. Stored programs are sorted into
 * lists of DParserOracleState by kind, with their bodies skipped.
 */
#include "../Parsed.h"
#include "sqlparser/oracle/DParserOracleState.h"
#include "sqlparser/oracle/OracleTokenizer.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using Token = OracleToken;

Parsed parse(const std::string& sql)
{
    return {DParserLangOracle, sql};
}

TEST(Oracle, FindsWhereATokenEnds)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"q'[It's]' ", Token::String, 9},
        {"Q'!a!b!' ", Token::String, 8},
        {"nq'(x)' ", Token::String, 7},
        {"q'é'à'é' ", Token::String, 11},
        {"q' x '", Token::Illegal, 2},
        {"q'", Token::Illegal, 2},
        {"q'!'", Token::Illegal, 4},
        {"N' a''b' ", Token::String, 8},
        {R"('a\' b')", Token::String, 4},
        {"nq ", Token::Id, 2},
        {"emp#1 ", Token::Id, 5},
        {":x=1", Token::Variable, 2},
        {":=1", Token::Assign, 2},
        {": ", Token::Illegal, 1},
        {"10D ", Token::Integer, 3},
        {"1abc", Token::Illegal, 4},
        {"/* /* a */ b */", Token::Space, 10},
    };
    for (const auto& [sql, code, length] : cases)
        EXPECT_THAT(DParserOracleGetToken(sql), FieldsAre(code, length, false)) << sql;
    // The brackets make one Id token here, and the last field marks it, unlike in the rows above.
    EXPECT_THAT(DParserOracleGetToken("[$id]"), FieldsAre(Token::Id, 5, true));
}

TEST(Oracle, GroupsOperatorsByPrecedence)
{
    // The mark (+) stays with its operand on either side, whereas the plus in f(+1) is a sign. The
    // word timestamp is a column unless a string follows, and an INTERVAL with its precision and
    // TO SECOND is one operand.
    const std::pair<std::string, std::string> cases[] = {
        {"a OR b AND c = 1 + 2 * 3", "{a OR {b AND {c = {1 + {2 * 3}}}}}"},
        {"a = b(+) AND (+) c = f(+1)", "{{a = b(+)} AND {(+) c = f(+1)}}"},
        {"a BETWEEN DATE '2020-01-01' AND SYSDATE AND timestamp > TIMESTAMP 'x' - INTERVAL '1' DAY(2) TO SECOND",
         "{{a BETWEEN DATE '2020-01-01' AND SYSDATE} AND {timestamp > {TIMESTAMP 'x' - INTERVAL '1' DAY(2) TO "
         "SECOND}}}"},
    };
    for (const auto& [condition, tree] : cases) {
        const Parsed parsed = parse("SELECT 1 FROM t WHERE " + condition);
        EXPECT_EQ(parsed.where(), tree);
        EXPECT_THAT(parsed.notes(), IsEmpty()) << condition;
    }
}

TEST(Oracle, ReadsFromItemsAndJoins)
{
    // Plain names are folded to upper case, while dual, a table with a partition and a name with a
    // link keep their spelling. The commas after PARTITION BY separate its expressions, so the
    // fourth row has one table and no join.
    const std::pair<std::string, std::string> cases[] = {
        {"dual", "dual"},
        {"a FULL JOIN s.b x ON 1 = 1", "{A FULL JOIN S.B:X}"},
        {"s.t PARTITION (p1) x, t@link", "{s.t PARTITION (p1):X , t@link}"},
        {"t x PARTITION BY a, b", "T"},
        {"(SELECT 1) d PARTITION BY (a) LEFT JOIN u", "{(SELECT 1) d PARTITION BY (a) LEFT JOIN U}"},
    };
    for (const auto& [items, tree] : cases)
        EXPECT_EQ(parse("SELECT * FROM " + items).from(), tree);
}

TEST(Oracle, TheLockStandsBeforeOrAfterOrderBy)
{
    const std::string lock = "FOR UPDATE OF s.t.a, b WAIT 5";
    // The lock is cut out of the ORDER BY text wherever it stands. The blank before it remains in
    // the first case; in the second the text starts only after the lock.
    const std::pair<std::string, const char*> cases[] = {{"ORDER BY a " + lock, "ORDER BY a "},
                                                         {lock + " ORDER BY a", "ORDER BY a"}};
    for (const auto& [clauses, expected] : cases) {
        const Parsed parsed = parse("SELECT a FROM t " + clauses);
        EXPECT_THAT(parsed.notes(), ElementsAre(lock));
        // Starts as null, so the comparison below fails if the call does not set it.
        const char* orderBy = nullptr;
        dparser_select_by_parts(parsed.context(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &orderBy,
                                nullptr);
        EXPECT_STREQ(orderBy, expected);
    }
}

TEST(Oracle, RecordsAllPartsOfARowLimit)
{
    // PERCENT is reported by a flag of its own, so the count is the bare 10.
    const Parsed parsed = parse("SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 PERCENT ROWS WITH TIES");
    EXPECT_STREQ(dparser_select_limit_offset(parsed.select()), "5");
    EXPECT_STREQ(dparser_select_limit_limit(parsed.select()), "10");
    EXPECT_STREQ(dparser_select_limit_fetch_option(parsed.select()), "NEXT");
    EXPECT_EQ(dparser_select_limit_is_fetch_percent(parsed.select()), 1);
    EXPECT_STREQ(dparser_select_limit_return_option(parsed.select()), "WITH TIES");
}

TEST(Oracle, DescribesAFunctionAndSkipsItsBody)
{
    // Built as a variable because the routine must return this text unchanged. The comma in
    // NUMBER(5, 2) must not split the list, and timestamp is a parameter name when IN follows but
    // a type when it stands alone.
    const std::string parameters =
        "p IN NUMBER := 1, d IN OUT NOCOPY DATE, s.t, n NUMBER(5, 2) DEFAULT 0, timestamp IN TIMESTAMP, TIMESTAMP(6)";
    const Parsed parsed =
        parse(" CREATE OR REPLACE FUNCTION s.f(" + parameters + ") RETURN NUMBER IS BEGIN RETURN p; END; ^");
    ASSERT_EQ(parsed.error(), "");
    const DParserRoutines& routines = parsed.state<DParserOracleState>().routines;
    // The leading blank counts: s.f starts at 27 and ends before the parenthesis at 30. Schema and
    // name are folded to upper case.
    EXPECT_THAT(routines.functions,
                ElementsAre(FieldsAre(DRoutineFunction, "S", "F", parameters, "NUMBER", "", "", "", 0, 27, 30, 0)));
    // Defaults are dropped, and so is the precision of n, while the nameless TIMESTAMP(6) keeps
    // its own. Parameter names are not folded. The entry s.t is a type without a name.
    EXPECT_THAT(routines.parameters,
                ElementsAre(FieldsAre("p", "IN NUMBER"), FieldsAre("d", "IN OUT NOCOPY DATE"), FieldsAre("", "s.t"),
                            FieldsAre("n", "NUMBER"), FieldsAre("timestamp", "IN TIMESTAMP"),
                            FieldsAre("", "TIMESTAMP(6)")));
}

TEST(Oracle, SortsStoredProgramsByKind)
{
    // The second member is a pointer to the list in which the routine must appear, so one loop can
    // check four different lists. A package body goes to the same list as packages.
    const std::pair<const char*, std::vector<DRoutine> DParserRoutines::*> cases[] = {
        {"CREATE EDITIONABLE PROCEDURE p IS BEGIN NULL; END;", &DParserRoutines::procedures},
        {"CREATE FUNCTION p RETURN DATE AS BEGIN NULL; END;", &DParserRoutines::functions},
        {"CREATE PACKAGE BODY p AS x; END;", &DParserRoutines::packages},
        {"CREATE TYPE s.p AS OBJECT (a NUMBER);", &DParserRoutines::types},
    };
    for (const auto& [sql, list] : cases) {
        // ElementsAre demands exactly one entry, with the name folded and, for s.p, without its
        // schema.
        EXPECT_THAT(parse(sql).state<DParserOracleState>().routines.*list,
                    ElementsAre(testing::Field(&DRoutine::name, "P")))
            << sql;
    }
}

} // namespace
} // namespace QB
