/*
 * Statements in the MySQL dialect are read and written back, and the result or the refusal is
 * compared with the expected text. The helper runs each case as MySQL and again as MariaDB, so a
 * case belongs here only if both give the same answer.
 */
#include "core/bridge/RoundTrip.h"

namespace QB::Testing {
namespace {

void expectInMySQL(const std::vector<Trip>& trips)
{
    expectTrips(DatabaseTypeMySQL, trips);
    expectTrips(DatabaseTypeMariaDB, trips);
}

TEST(MySQLTrips, NamesAndStrings)
{
    // In MySQL two dashes open a comment only before a blank, so 1--"2" is arithmetic. The comment
    // after it ends at \n and not at \r, which is why c is lost and d stays. 1e and 0x1G are names
    // and come back quoted; 0x1F is a number.
    expectInMySQL({
        {R"(SELECT 'c:\\', "a\"b", `a``\`, `enum`, a AS 'x\'y' FROM t WHERE a = "b")"},
        {"SELECT 1e, t.5e, 0x1G, 0x1F, 1.5abc FROM t", "SELECT `1e`, `5e`, `0x1G`, 0x1F, 1.5 AS abc FROM t"},
        {"SELECT CURRENT_USER, utc_date, ?, :a, [$id] FROM DUAL"},
        {"SELECT * FROM a JOIN b USING (`a b`, `C`, x)"},
        {"SELECT 1--\"2\" AS a -- b\r, c\n, d # e\nFROM t", "SELECT 1--\"2\" AS a, d FROM t"},
    });
}

TEST(MySQLTrips, TheEndOfAnExpressionIsNoAlias)
{
    // A string after the bare word date may belong to a literal, so it stays as typed. After
    // t.date it can only be an alias and is written with AS.
    expectInMySQL({
        {"SELECT BINARY a, b = BINARY c, 'a' 'b', _utf8mb4 'x', N'x', d + INTERVAL 1 DAY FROM t"},
        {"SELECT b 'a', c, 'd' FROM t ORDER BY a ASC, t.a ASC, d ASC"},
        {"SELECT date, date 'y', DATE(a) FROM t WHERE d = DATE '2020-01-01' OR e > TIMESTAMP\"2020-01-01 10:00\""},
        {"SELECT t.date 'x' FROM t WHERE time = time '10:00'", "SELECT t.date AS x FROM t WHERE time = time '10:00'"},
    });
}

TEST(MySQLTrips, KeptAsText)
{
    // DISTINCTROW becomes DISTINCT and moves ahead of the other modifiers; ALL, being the default,
    // is dropped.
    expectInMySQL({
        {"SELECT SQL_NO_CACHE DISTINCTROW HIGH_PRIORITY a FROM t",
         "SELECT DISTINCT SQL_NO_CACHE HIGH_PRIORITY a FROM t"},
        {"SELECT SQL_CACHE ALL a FROM t", "SELECT SQL_CACHE a FROM t"},
        {"SELECT a FROM t GROUP BY a, b WITH ROLLUP"},
        {"SELECT * FROM t USE INDEX (i) STRAIGHT_JOIN u x FORCE KEY FOR JOIN (j) ON x.a = t.a, (SELECT 1) d (y)"},
        {"SELECT * FROM t WHERE NOT a=1 || b=2 AND c"},
        {"SELECT (@v := a), (a XOR b) FROM t WHERE a > ALL (SELECT max(b) FROM u)"},
    });
}

TEST(MySQLTrips, ACommentThatTheServerRunsIsKeptOrRefused)
{
    // The server executes what stands in such a comment. It is kept inside an expression or when
    // it holds plain modifiers, but refused when it would hide a column, a DISTINCT or half of an
    // operation.
    expectInMySQL({
        {"SELECT 1 /*!50000 + 2 */ + 3 FROM t WHERE a IN (SELECT 1 /*! + 1 */)"},
        {"SELECT /*!40001 SQL_NO_CACHE */ a FROM t"},
        {"SELECT /*!40001 SQL_NO_CACHE\n*/ DISTINCT /*M!100000 HIGH_PRIORITY SQL_BIG_RESULT */ a FROM t",
         "SELECT DISTINCT /*!40001 SQL_NO_CACHE */ /*M!100000 HIGH_PRIORITY SQL_BIG_RESULT */ a FROM t"},
        {"SELECT /*!40001 SQL_NO_CACHE a */ FROM t", refusedFor("/*!40001 SQL_NO_CACHE a */")},
        {"SELECT /*!40001 DISTINCT */ a FROM t", refusedFor("/*!40001 DISTINCT */")},
        {"SELECT a /*M!, b */ FROM t", refusedFor("/*M!, b */")},
        {"SELECT a FROM t WHERE a = /*! 1 + */ 1", refusedFor("/*! 1 + */")},
        {"SELECT 1 /*! + 2", refusedNear("/*!")},
        {"SELECT * FROM t WHERE a IN (SELECT 1 /*!50000 + 1)", refusedNear("/*!50000")},
    });
}

TEST(MySQLTrips, RowLimits)
{
    // The short form puts the offset first, so LIMIT 10 OFFSET 5 turns into LIMIT 5, 10. The
    // largest unsigned 64-bit count must survive, though it does not fit a signed integer.
    expectInMySQL({
        {"SELECT a FROM t LIMIT 10 OFFSET 5", "SELECT a FROM t LIMIT 5, 10"},
        {"SELECT a FROM t LIMIT 5, 18446744073709551615/* 2^64-1 */"},
        {"SELECT a FROM t LIMIT ?", refusedFor("LIMIT ?")},
        {"SELECT a FROM t LIMIT 1+1", refusedFor("LIMIT 1+1")},
    });
}

TEST(MySQLTrips, Refused)
{
    expectInMySQL({
        {"SELECT a FROM t FOR UPDATE", refusedFor("FOR UPDATE")},
        {"WITH c AS (SELECT 1) SELECT * FROM c", refusedNear("WITH", "WITH")},
        {"SELECT a FROM t LOCK IN SHARE MODE", refusedFor("LOCK IN SHARE MODE")},
        {"SELECT a FROM t INTO OUTFILE 'f'", refusedFor("INTO OUTFILE 'f'")},
        {"SELECT a FROM t PROCEDURE p()", refusedFor("PROCEDURE p()")},
        {"SELECT a FROM t WHERE a XOR b", refusedNear("XOR", "XOR")},
        {"SELECT a FROM t WHERE a && b", refusedNear("&", "&&")},
        {"SELECT a FROM t WHERE a <=> b", refusedNear(">", "<=>")},
    });
}

} // namespace
} // namespace QB::Testing
