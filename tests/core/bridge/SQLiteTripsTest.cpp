/*
 * Takes SELECT texts through the query engine in SQLite's dialect and checks the printed text or
 * the refusal. The rows turn on SQLite's looser rules: a name in double quotes may be a text, many
 * keywords are also names, and a limit can be negative. Each table goes straight to expectTrips,
 * which compares exactly and repeats the trip.
 */
#include "core/bridge/RoundTrip.h"

namespace QB::Testing {
namespace {

TEST(SQLiteTrips, NamesAndStrings)
{
    // A bare "maybe text" keeps its quotes because it may be a string, but t."b" can only be a
    // field and prints as b. A field takes the spelling of the alias it refers to, so T1.a becomes
    // t1.a. With s.t beside it, u is printed as app.u.
    expectTrips(DatabaseTypeSQLite,
                {
                    {R"(SELECT "maybe text", SUM("a"), t."b" FROM t WHERE a = "x" AND b IN ("y") ORDER BY "z")",
                     R"(SELECT "maybe text", SUM("a"), b FROM t WHERE a = "x" AND b IN ("y") ORDER BY "z")"},
                    // A bare name in double quotes would read back as a text: the fields keep their qualifier.
                    {R"(SELECT [a b], `order` FROM t GROUP BY c)", R"(SELECT t."a b", t."order" FROM t GROUP BY t.c)"},
                    {R"(SELECT 1 AS "a""b" FROM t ORDER BY "a""b" DESC)"},
                    {"SELECT TRUE, CURRENT_DATE, [$id], ?1, :a FROM [$t] AS x"},
                    {"SELECT * FROM a JOIN b USING (x, [y z], \"order\")"},
                    {"SELECT range, rows, filter, window FROM t"},
                    {"SELECT T1.a FROM t t1, u", "SELECT t1.a FROM t AS t1, u"},
                    {"SELECT t.* FROM s.t, u", "SELECT t.* FROM s.t, app.u"},
                    {"SELECT s.t.* FROM s.t, app.u", "SELECT t.* FROM s.t, app.u"},
                    {"SELECT s.t.* FROM s.t, app.t"},
                });
}

TEST(SQLiteTrips, KeptAsText)
{
    // A WITH clause inside a source is kept as part of the subquery's text; at the top level the
    // same clause is refused.
    expectTrips(DatabaseTypeSQLite, {
                                        {"SELECT SUM(a) OVER (ORDER BY b), COUNT(*) FILTER (WHERE a) AS n FROM t"},
                                        {"SELECT * FROM t AS x INDEXED BY i, u NOT INDEXED, f(1) AS g WHERE x.a = 1"},
                                        {"SELECT a FROM t, f(x)"},
                                        {"SELECT * FROM (WITH c AS (SELECT 1) SELECT * FROM c) AS d"},
                                        {"SELECT * FROM t WHERE a GLOB 'x' AND b IS c AND d ISNULL AND e NOT NULL"},
                                    });
}

TEST(SQLiteTrips, RowLimits)
{
    // In LIMIT 5, 10 the offset comes first. A negative limit means none and vanishes on its own,
    // but has to stay before OFFSET, which SQLite does not accept without LIMIT. 2147483648 is one
    // more than a signed 32-bit integer holds.
    expectTrips(DatabaseTypeSQLite,
                {
                    {"SELECT a FROM t LIMIT 5, 10", "SELECT a FROM t LIMIT 10 OFFSET 5"},
                    {"SELECT a FROM t LIMIT -1 OFFSET 5"},
                    {"SELECT a FROM t LIMIT -1", "SELECT a FROM t"},
                    {"SELECT a FROM t LIMIT ?", refusedFor("LIMIT ?")},
                    {"SELECT a FROM t LIMIT 5+5", refusedFor("LIMIT 5+5")},
                    {"SELECT a FROM t LIMIT '5'", refusedFor("LIMIT '5'")},
                    {"SELECT a FROM t LIMIT 1 OFFSET 2147483648", refusedFor("LIMIT 1 OFFSET 2147483648")},
                });
}

TEST(SQLiteTrips, Refused)
{
    // WINDOW is also accepted as a plain name, and the parser stops only at the w behind it. The
    // trigger has a SELECT and a semicolon in its body, yet must be refused for its kind and not
    // as several statements.
    expectTrips(
        DatabaseTypeSQLite,
        {
            {"WITH c AS (SELECT 1) SELECT * FROM c", refusedFor("WITH c AS (SELECT 1)")},
            {"SELECT a FROM t WINDOW w AS (ORDER BY a)", refusedNear("w", "WINDOW")},
            {"DELETE FROM t", "Query Builder supports SELECT statement only"},
            {"INSERT INTO t SELECT b FROM u", "Query Builder supports SELECT statement only"},
            {"CREATE TRIGGER g DELETE ON t BEGIN SELECT 1; END", "Query Builder supports SELECT statement only"},
        });
}

} // namespace
} // namespace QB::Testing
