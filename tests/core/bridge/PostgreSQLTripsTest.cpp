/*
 * Takes SELECT texts through the query engine in PostgreSQL's dialect and checks what comes back.
 * A row with one text must return as written, apart from white space; a second text gives the
 * changed spelling or the message that refuses the row. Each table goes through one helper to
 * expectTrips, which compares letter case and quoting exactly and then sends the engine's output
 * round again.
 */
#include "core/bridge/RoundTrip.h"

namespace QB::Testing {
namespace {

void expectInPostgreSQL(const std::vector<Trip>& trips)
{
    expectTrips(DatabaseTypePostgreSQL, trips);
}

TEST(PostgreSQLTrips, NamesAndStrings)
{
    // A bare Ab folds to ab, while "Ab" keeps its quotes. In the fourth row the part after the
    // line break continues the E string, so its backslash escapes the next quote and the comma, b
    // and dashes are text. Comments nest and a carriage return ends a line comment, which leaves a
    // and e in the fifth row.
    expectInPostgreSQL({
        {R"(SELECT Ab, "Ab", "a""b" AS "user", comment, new, old, off, force FROM t)",
         R"(SELECT ab, "Ab", "a""b" AS "user", comment, new, old, off, force FROM t)"},
        {"SELECT user, localtime, current_schema, t, t.* AS x, [$id], a[$1] FROM t, current_role"},
        {R"(SELECT E'a\' , b', 'c:\', $x$ '; $x$, U&"\0061", B'01' FROM t)"},
        {"SELECT E'a'\n'\\' , b --'\nFROM t", R"(SELECT E'a' '\' , b --' FROM t)"},
        {"SELECT a /* /* , b */ , c */ -- d\r, e FROM t", "SELECT a, e FROM t"},
        {R"(SELECT * FROM a JOIN b USING ("Ab", x))"},
        {"SELECT * FROM t WHERE a IN (SELECT $$'$$ -- b\n)", "SELECT * FROM t WHERE a IN (SELECT $$'$$ -- b )"},
    });
}

TEST(PostgreSQLTrips, TheEndOfAnExpressionIsNoAlias)
{
    // The last word of a type, such as zone or precision, could pass for an alias without AS, and
    // so could DAY after an interval. Real aliases gain their AS, as d does after the date.
    expectInPostgreSQL({
        {"SELECT a::timestamp with time zone, b::double precision, c::national char varying FROM t"},
        {"SELECT d + INTERVAL '1' DAY, varchar(2) 'abc', a IS NFC NORMALIZED, a IS JSON OBJECT FROM t"},
        {"SELECT DATE '2020-01-01' d, a value FROM t", "SELECT DATE '2020-01-01' AS d, a AS value FROM t"},
        {"SELECT INTERVAL '1' HOUR * 2, interval, t.day FROM t WHERE d > now() - INTERVAL '1-2' YEAR TO MONTH",
         "SELECT INTERVAL '1' HOUR * 2, interval, day FROM t WHERE d > now() - INTERVAL '1-2' YEAR TO MONTH"},
        {"SELECT time, timestamp FROM t WHERE a < timestamp with time zone '2020-01-01 10:00+02' + b OR "
         "c = TIME WITHOUT TIME ZONE '10:00'"},
    });
}

TEST(PostgreSQLTrips, ASortKeyMayNameAColumnWithoutAnAlias)
{
    // Output columns have names even without an alias: a::text is a, count(*) is count and 1::int
    // is int4. So t.a must keep its qualifier, as a bare a would sort by the cast, while t.b may
    // lose it because lower(b) is not named b.
    expectInPostgreSQL({
        {"SELECT a::text, b::int n, count(*), 1::int FROM t ORDER BY a ASC, n ASC, count ASC, int4 ASC"},
        {"SELECT a::text, lower(b), c FROM t ORDER BY t.a ASC, t.b ASC",
         "SELECT a::text, lower(b), c FROM t ORDER BY t.a ASC, b ASC"},
    });
}

TEST(PostgreSQLTrips, KeptAsText)
{
    expectInPostgreSQL({
        {"SELECT DISTINCT ON (a, b) a FROM t ORDER BY a DESC NULLS LAST, b USING >, c NULLS FIRST"},
        {"SELECT x.a FROM ONLY s.t AS x, ONLY u, (SELECT 1) d (y)"},
        {"SELECT (array_agg(a))[1], (b)[2:3] FROM t"},
        {"SELECT a[1:2], b->>'k', ARRAY[1, 2], max(a) WITHIN GROUP (ORDER BY b), (a <-> b) FROM t"},
        {"SELECT (f(a)).*, (c).x, (c).y AS z FROM t WHERE (c).x = 1 ORDER BY (c).y ASC"},
        {"SELECT a->2, a->>0, b#>'{k,1}', b #>> '{k}', c::timestamp without time zone FROM t WHERE a->1 = b->'k'"},
        {"SELECT * FROM t WHERE a = ANY (b) AND a > ALL (SELECT max(b) FROM u) OR a < SOME (c) OR a NOT ILIKE 'x'"},
    });
}

TEST(PostgreSQLTrips, RowLimits)
{
    // ALL and NULL mean no limit and vanish; a FETCH without a count means one row. 4294967296 is
    // 2 to the 32nd, which must be refused rather than wrapped to 0.
    expectInPostgreSQL({
        {"SELECT a FROM t OFFSET 5"},
        {"SELECT a FROM t LIMIT ALL OFFSET 5 ROWS", "SELECT a FROM t OFFSET 5"},
        {"SELECT a FROM t LIMIT NULL", "SELECT a FROM t"},
        {"SELECT a FROM t OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY", "SELECT a FROM t LIMIT 10 OFFSET 5"},
        {"SELECT a FROM t FETCH FIRST ROW ONLY", "SELECT a FROM t LIMIT 1"},
        {"SELECT a FROM t LIMIT 5+5", refusedFor("LIMIT 5+5")},
        {"SELECT a FROM t OFFSET 4294967296", refusedFor("OFFSET 4294967296")},
        {"SELECT a FROM t FETCH FIRST 2 ROWS WITH TIES", refusedNear("WITH", "WITH TIES")},
    });
}

TEST(PostgreSQLTrips, Refused)
{
    // refusedFor rows were read to the end, refusedNear rows stopped the parser at the given
    // token. Long syntax is cut after a whole word, so an ellipsis stands for third_column).
    expectInPostgreSQL({
        {"SELECT a FROM t FOR SHARE", refusedFor("FOR SHARE")},
        {"WITH c AS (SELECT 1) SELECT * FROM c", refusedNear("c", "WITH")},
        {"SELECT a FROM t WINDOW w AS (ORDER BY a)", refusedFor("WINDOW w AS (ORDER BY a)")},
        {"SELECT a FROM t WINDOW w AS (ORDER BY first_column_of_the_table, second_column_of_the_table, third_column)",
         refusedFor("WINDOW w AS (ORDER BY first_column_of_the_table, second_column_of_the_table, …")},
        {"SELECT a INTO u FROM t", refusedNear("INTO", "INTO")},
        {"SELECT a FROM t WHERE a <~ b", refusedNear("<~")},
        {"SELECT a FROM t WHERE a ~ 'x'", refusedNear("~", "~")},
        {"SELECT a IS DISTINCT FROM b", refusedNear("FROM", "IS DISTINCT FROM")},
    });
}

} // namespace
} // namespace QB::Testing
