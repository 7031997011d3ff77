/*
 * Takes SELECT texts through the query engine in SQL Server's dialect, where row limits, hints,
 * bracketed names and batch words need rules of their own. Rows with one text must come back as
 * written, apart from white space; the others name the new spelling or the refusal. One helper
 * passes every table to expectTrips for an exact comparison and a second trip. One test also looks
 * into the model, to see where TOP ends.
 */
#include "core/bridge/RoundTrip.h"

namespace QB::Testing {
namespace {

void expectInSQLServer(const std::vector<Trip>& trips)
{
    expectTrips(DatabaseTypeSQLServer, trips);
}

TEST(SQLServerTrips, TopIsKeptAndEndsBeforeTheFirstColumn)
{
    // What follows TOP must not be drawn into it: -a is a column and no subtraction, and (a) after
    // the bracketed count is no argument list. WITH TIES is refused in the row that has no ORDER
    // BY.
    expectInSQLServer({
        {"SELECT TOP 10 * FROM app.t"},
        {"SELECT DISTINCT TOP (@n + 1) PERCENT WITH TIES -a, b * c FROM app.t ORDER BY t.b DESC"},
        {"SELECT TOP 2 WITH TIES a FROM app.t", refusedFor("TOP 2 WITH TIES")},
        {"SELECT TOP (SELECT TOP 1 n FROM u) (a) FROM app.t"},
        {"SELECT TOP -- few\n5 a FROM app.t", "SELECT TOP 5 a FROM app.t"},
    });
    const Query query("SELECT DISTINCT TOP 5 ISNULL(a, 0) FROM t", DatabaseTypeSQLServer);
    // The modifier holds DISTINCT and TOP on separate lines and stops before ISNULL, which is the
    // first column.
    EXPECT_EQ(query.statement().select.modifier, "DISTINCT\nTOP 5");
}

TEST(SQLServerTrips, NamesAndStrings)
{
    // Names come out in brackets only where they need them: "c d" becomes [c d] and [type] becomes
    // type, while a closing bracket within a name stays doubled. In the row that sorts by n, m and
    // t.n, the last keeps its qualifier because a bare n is the alias.
    expectInSQLServer({
        {R"(SELECT [a]]b], "c d", [type], e AS 'f' FROM [order])",
         "SELECT [a]]b], [c d], type, e AS f FROM app.[order]"},
        {"SELECT N'x', 0x1F, @v, @@ROWCOUNT, USER, IDENTITYCOL, t.ROWGUIDCOL AS g, [$id] FROM app.t"},
        {"SELECT t.a, x.b, #w.c FROM db..t, srv.db.s.u AS x, #w, @v"},
        {"SELECT u.*, u.a, app.t.* FROM db.s.u, app.t"},
        {"SELECT db..t.a, db.s.u.b, u.c FROM db..t, db.s.u"},
        {"SELECT db.s1.t.*, db.s1.t.a FROM db.s1.t, db.s2.t ORDER BY s2.t.a ASC"},
        {"SELECT n = a, 'm' = b, c FROM app.t ORDER BY n ASC, m ASC, t.n ASC"},
        {"SELECT /* a /* b */ c */ 1 -- d\r, 2", "SELECT 1, 2"},
    });
}

TEST(SQLServerTrips, JoinsAndHints)
{
    // A source with a hint returns as written, so t x WITH (NOLOCK) gains neither app. nor AS. The
    // function f(x) gets no schema either, though u (NOLOCK) has the same shape.
    expectInSQLServer({
        {"SELECT * FROM ( app.a JOIN app.b ON a.x = b.x ) INNER HASH JOIN app.c ON c.x = a.x"},
        {"SELECT x.a FROM t x WITH (NOLOCK), u (NOLOCK), (SELECT 1) d (y)"},
        {"SELECT h.a FROM s.h AS h INNER JOIN s.d AS d WITH (FORCESCAN) ON h.x = d.x, t WITH (INDEX = 1, SNAPSHOT), "
         "u WITH (FORCESEEK (i (a, b)), INDEX = (j))"},
        {"SELECT * FROM app.a CROSS APPLY f(a.x) AS g OUTER APPLY ( SELECT TOP 1 y FROM app.b ) AS c"},
        {"SELECT * FROM app.a AS x NATURAL LEFT JOIN app.b"},
        {R"(SELECT * FROM app.a JOIN app.b USING ([a b], "Ab", x))"},
        {"SELECT a FROM app.t, f(x)"},
    });
}

TEST(SQLServerTrips, KeptAsText)
{
    // These constructs must survive word for word, among them the outer join operators *= and =*.
    // The word next is a column in one place and the start of NEXT VALUE FOR in another.
    expectInSQLServer({
        {"SELECT * FROM app.a, app.b WHERE a.x *= b.x AND a.y =* b.y AND NOT a.z !< 1 AND CONTAINS(a.z, N'x')"},
        {"SELECT (SELECT a FROM u FOR XML PATH(''), TYPE).value('.', 'int') AS s, CAST(a AS varchar(max))"},
        {"SELECT a FROM app.t GROUP BY a, b WITH ROLLUP"},
        {"SELECT STRING_AGG(a, ', ') WITHIN GROUP (ORDER BY b DESC) AS l, c FROM app.t GROUP BY c"},
        {"SELECT NEXT VALUE FOR s.q AS n, next FROM app.t WHERE a = NEXT VALUE FOR q ORDER BY a ASC OFFSET 0 ROWS "
         "FETCH NEXT 1 ROWS ONLY"},
        {"SELECT a FROM app.t GROUP BY GROUPING SETS ((a), ())"},
    });
}

TEST(SQLServerTrips, RowLimits)
{
    // Ends in OFFSET and a space, so that each row only adds the count and what follows. OFFSET 0
    // has to be printed too, because FETCH cannot stand without OFFSET on this server.
    const std::string sorted = "SELECT a FROM app.t ORDER BY a DESC OFFSET ";
    expectInSQLServer({
        {sorted + "5 ROWS"},
        {sorted + "5 ROWS FETCH FIRST 10 ROWS ONLY", sorted + "5 ROWS FETCH NEXT 10 ROWS ONLY"},
        {sorted + "0 ROW FETCH FIRST ROW ONLY", sorted + "0 ROWS FETCH NEXT 1 ROWS ONLY"},
        {sorted + "@n ROWS", refusedFor("OFFSET @n ROWS")},
        {sorted + "0 ROWS FETCH NEXT 5 PERCENT ROWS ONLY", refusedFor("OFFSET 0 ROWS FETCH NEXT 5 PERCENT ROWS ONLY")},
        {sorted + "0 ROWS FETCH NEXT PERCENT ROWS ONLY", refusedNear("PERCENT")},
        // OFFSET belongs to an ORDER BY, which the server asks for.
        {"SELECT a FROM app.t OFFSET 5 ROWS FETCH NEXT 2 ROWS ONLY",
         refusedFor("OFFSET 5 ROWS FETCH NEXT 2 ROWS ONLY")},
    });
}

TEST(SQLServerTrips, Refused)
{
    // A go on a line of its own must be refused and not taken for an alias of t. The message folds
    // white space within the syntax it quotes, so the OPTION clause over two lines is expected on
    // one.
    expectInSQLServer({
        {"SELECT a INTO #u FROM t", refusedFor("INTO #u")},
        {"WITH c AS (SELECT 1) SELECT * FROM c", refusedNear("WITH", "WITH")},
        {"SELECT a FROM t COMPUTE SUM(a)", refusedFor("COMPUTE SUM(a)")},
        {"SELECT a FROM t FOR XML AUTO", refusedFor("FOR XML AUTO")},
        {"SELECT a FROM t FOR BROWSE", refusedFor("FOR BROWSE")},
        {"SELECT a FROM t OPTION (MAXDOP 1)", refusedFor("OPTION (MAXDOP 1)")},
        {"SELECT a FROM t\nOPTION (RECOMPILE,\n\tMAXDOP 1)", refusedFor("OPTION (RECOMPILE, MAXDOP 1)")},
        {"(SELECT 1) UNION SELECT 2", refusedFor("UNION")},
        {"SELECT a ^ b FROM t", refusedNear("^", "^")},
        {"SELECT * FROM t TABLESAMPLE (10)", refusedNear("TABLESAMPLE", "TABLESAMPLE")},
        {"SELECT a FROM t DELETE FROM u", refusedNear("DELETE")},
        {"SELECT a FROM t\r\n go", refusedFor("go")},
        {"SELECT 1;DELETE FROM t", "Query Builder does not support multi-statement"},
        {"CREATE VIEW v AS SELECT 1", "Query Builder supports SELECT statement only"},
    });
}

} // namespace
} // namespace QB::Testing
