/*
 * Oracle statements are read and written back, with each result or refusal compared to an expected
 * text. Bare names that become items of the query return in upper case, as the server folds them,
 * while passages kept as text return as typed. Many cases therefore pair a lower-case input with
 * an upper-case result.
 */
#include "core/bridge/RoundTrip.h"

namespace QB::Testing {
namespace {

void expectInOracle(const std::vector<Trip>& trips)
{
    expectTrips(DatabaseTypeOracle, trips);
}

TEST(OracleTrips, NamesAndStrings)
{
    // "D" loses its quotes because the bare name means the same, but "c" would be folded and
    // "DATE" is a keyword, so those keep them. The doubled backslash is one character in SQL,
    // where it does not escape the quote after it.
    expectInOracle({
        {R"(SELECT a AS b, "c", "D", "DATE", timestamp FROM t)", R"(SELECT A B, "c", D, "DATE", TIMESTAMP FROM T)"},
        // DUAL alone is read as a FROM without items, which is written so.
        {"SELECT q'[It's]' Q, N'x', 'a\\', 1.5f, :v, [$id] FROM dual",
         "SELECT q'[It's]' Q, N'x', 'a\\', 1.5f, :v, [$id] FROM DUAL"},
        {"SELECT rownum, level, t.rowid, s.nextval, sysdate, user FROM T"},
        {"SELECT S.T.*, APP.U.* FROM S.T, APP.U, dual D"},
        {"SELECT * FROM ALL_TABLES, V$SESSION, S.T"},
        {"SELECT prénom, 名 FROM élèves", R"(SELECT prénom, "名" FROM élèves)"},
        {"SELECT * FROM T WHERE :x=1", "SELECT * FROM T WHERE :x = 1"},
        // 23ai takes a SELECT without FROM, which the servers before it refuse.
        {"SELECT 1 x", "SELECT 1 X FROM DUAL"},
    });
}

TEST(OracleTrips, TheEndOfAnExpressionIsNoAlias)
{
    // The words after an interval belong to its type: day and year(3) TO month are no aliases, but
    // M is one.
    expectInOracle({{"SELECT DATE '2020-01-01', INTERVAL '1' day, INTERVAL '1-2' year(3) TO month M, prior a FROM T"}});
}

TEST(OracleTrips, OuterJoins)
{
    // The mark (+) must stay with its column, with or without a blank before it, since losing it
    // would turn an outer join into an inner one. A OUTER JOIN B comes back without a LEFT or FULL
    // being made up.
    expectInOracle({
        {"SELECT * FROM a FULL JOIN b ON a.x = b.x", "SELECT * FROM A FULL OUTER JOIN B ON A.X = B.X"},
        {"SELECT * FROM A OUTER JOIN B ON X = Y"},
        {R"(SELECT * FROM A JOIN B USING ("Ab", X))"},
        {"SELECT * FROM A, B WHERE A.X = b.x(+) AND y (+) = 1 AND app.b.z(+) IS NULL"},
        {"SELECT * FROM a x PARTITION BY (k) RIGHT JOIN (SELECT 1 FROM dual) d PARTITION BY (k) ON X.K = D.K"},
    });
}

TEST(OracleTrips, KeptAsText)
{
    // The FOR UPDATE in the last subquery is carried along as text, although at the top level it
    // is refused.
    expectInOracle({
        {"SELECT T.A FROM t@link, s.u PARTITION (p) X"},
        {"SELECT CAST(a AS DATE), s.p.f(a => 1) FROM T WHERE A > ALL (SELECT f(b) FROM u)"},
        {"SELECT CAST(a AS INTERVAL YEAR(4) TO MONTH), CAST(b AS interval day to second(3)), CAST(c AS TIMESTAMP(6) "
         "WITH LOCAL TIME ZONE), CAST(d AS TIMESTAMP WITH TIME ZONE), CAST(e AS timestamp) E FROM T"},
        {"SELECT LISTAGG(a, ', ') WITHIN GROUP (ORDER BY b DESC NULLS LAST) L, C FROM T GROUP BY C"},
        {"SELECT MAX(a) KEEP (DENSE_RANK LAST ORDER BY b) M, KEEP FROM T"},
        {"SELECT A FROM T ORDER BY a DESC NULLS LAST, B DESC"},
        {"SELECT * FROM (SELECT a FROM t ORDER BY a FOR UPDATE) D"},
    });
}

TEST(OracleTrips, AnOptimizerHintStaysStraightAfterSelect)
{
    // Oracle honours a hint only straight after SELECT, so DISTINCT is written behind it. The
    // ordinary note is dropped and the line break in the hint becomes a space. The form --+, which
    // lasts to the end of its line, is refused.
    expectInOracle({
        {"SELECT /* note */ /*+ FULL(t)\nPARALLEL */ DISTINCT A FROM T",
         "SELECT /*+ FULL(t) PARALLEL */ DISTINCT A FROM T"},
        {"SELECT * FROM ( SELECT /*+ NO_MERGE */ 1 FROM T ) D"},
        {"SELECT --+ FULL(t)\nA FROM T", refusedFor("--+ FULL(t)")},
    });
}

TEST(OracleTrips, RowLimits)
{
    // A plain count is written as FETCH NEXT after an OFFSET and as FETCH FIRST without one, and a
    // missing count means 1. A whole percentage with ties is kept, but a fraction or NULL is
    // refused.
    expectInOracle({
        {"SELECT A FROM T OFFSET 5 ROWS"},
        {"SELECT A FROM T OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY",
         "SELECT A FROM T OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY"},
        {"SELECT A FROM T FETCH FIRST ROW ONLY", "SELECT A FROM T FETCH FIRST 1 ROWS ONLY"},
        {"SELECT A FROM T ORDER BY A DESC FETCH FIRST 10 PERCENT ROWS WITH TIES"},
        {"SELECT A FROM T FETCH FIRST 10 ROWS WITH TIES", refusedFor("FETCH FIRST 10 ROWS WITH TIES")},
        {"SELECT A FROM T FETCH FIRST 0.5 PERCENT ROWS ONLY", refusedFor("FETCH FIRST 0.5 PERCENT ROWS ONLY")},
        {"SELECT A FROM T FETCH FIRST NULL ROWS ONLY", refusedFor("FETCH FIRST NULL ROWS ONLY")},
    });
}

TEST(OracleTrips, Refused)
{
    // The parser may get past the word that matters: with MINUS it stops at the SELECT behind it,
    // with PIVOT at the bracket. The second argument is the construct that the message must name
    // all the same. The quoted FOR UPDATE SKIP LOCKED ends before the ORDER BY that follows it.
    expectInOracle({
        {"SELECT a FROM t ORDER BY a FOR UPDATE", refusedFor("FOR UPDATE")},
        {"SELECT a INTO b FROM t", refusedNear("b", "INTO")},
        {"WITH c AS (SELECT 1 FROM dual) SELECT * FROM c", refusedNear("WITH", "WITH")},
        {"SELECT a FROM t FOR UPDATE SKIP LOCKED ORDER BY a", refusedFor("FOR UPDATE SKIP LOCKED")},
        {"SELECT a FROM t START WITH a = 1 CONNECT BY PRIOR a = b", refusedNear("WITH", "CONNECT BY")},
        {"SELECT a FROM t WHERE a = 1 CONNECT BY PRIOR a = b", refusedNear("CONNECT", "CONNECT BY")},
        {"SELECT a FROM t MINUS SELECT a FROM u", refusedNear("SELECT", "MINUS")},
        {"SELECT a FROM t SAMPLE (10)", refusedNear("(", "SAMPLE")},
        {"SELECT * FROM (SELECT a FROM t) PIVOT (MAX(a) FOR a IN (1))", refusedNear("(", "PIVOT")},
        {"SELECT SUM(a) OVER () FROM t", refusedNear("(", "window functions")},
    });
}

} // namespace
} // namespace QB::Testing
