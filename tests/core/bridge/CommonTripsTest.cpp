// The round trips that are the same in every dialect.
#include "core/bridge/QBQueryParser.h"
#include "core/bridge/RoundTrip.h"

namespace QB::Testing {
namespace {

// A case with one text must come back as it went in; a second text is the result or the message
// expected instead. Here a COLLATE c in GROUP BY returns as typed, while the plain b beside it is
// taken for a field and returns as t.b.
TEST(Trips, OnlyExactNamesAndAggregatesBecomeFields)
{
    expectTrips(AllDialects, {
                                 {"SELECT NOT active, a COLLATE c, MAX(SUM(a)), SUM(NOT a), SUM((a)), (a), SUM(a, b), "
                                  "SUM(DISTINCT a) FROM t"},
                                 {"SELECT SUM(a), COUNT(*) AS n, [$id], TRUE, CURRENT_USER FROM t"},
                                 {"SELECT COUNT(t.*), COUNT(*) FROM t"},
                                 {"SELECT * FROM t WHERE NOT active AND a COLLATE c = b AND (a = b) COLLATE c"},
                                 {"SELECT a + 1 FROM t GROUP BY a COLLATE c, b ORDER BY NOT a DESC",
                                  "SELECT a + 1 FROM t GROUP BY a COLLATE c, t.b ORDER BY NOT a DESC"},
                             });
}

TEST(Trips, AnOperandIsAlwaysAValue)
{
    // Brackets around an operand are kept even where they look redundant, as in (1) or ((1),2).
    // The one rewriting here is != to <>.
    expectTrips(AllDialects, {
                                 {"SELECT * FROM t WHERE (a+b) > 1 AND a = (1) AND (a OR b) IS NULL AND a = (NOT b)"},
                                 {"SELECT * FROM t WHERE a BETWEEN (1) AND b + 1 AND c NOT IN ((1),2) OR d != 3",
                                  "SELECT * FROM t WHERE a BETWEEN (1) AND b + 1 AND c NOT IN ((1),2) OR d <> 3"},
                             });
    // MySQL takes a bare NOT only where a condition stands.
    expectTrips({DatabaseTypePostgreSQL, DatabaseTypeOracle, DatabaseTypeSQLite, DatabaseTypeSQLServer},
                {{"SELECT * FROM t WHERE a = NOT b"}});
    // The operands of = and BETWEEN refuse a bare NOT, but an item of an IN list and the start of
    // a condition accept it.
    expectTrips(DatabaseTypeMySQL, {{"SELECT * FROM t WHERE a = NOT b", refusedNear("NOT")},
                                    {"SELECT * FROM t WHERE a BETWEEN NOT b AND 1", refusedNear("NOT")},
                                    {"SELECT * FROM t WHERE a IN (NOT b) AND NOT a IS NOT NULL"}});
    // Where comparisons do not chain, the server would refuse the one without brackets.
    expectTrips({DatabaseTypeMySQL, DatabaseTypeSQLite}, {{"SELECT * FROM t WHERE a < b = c"}});
    // Comparisons group from the left, so a < b = c means (a < b) = c, and the added brackets do
    // not change the result.
    expectTrips({DatabaseTypePostgreSQL, DatabaseTypeOracle, DatabaseTypeSQLServer},
                {{"SELECT * FROM t WHERE a < b = c", "SELECT * FROM t WHERE (a < b) = c"}});
}

TEST(Trips, ConditionsKeepEveryNotAndBracket)
{
    // Pairs of NOT are not cancelled and brackets are not simplified: NOT NOT a = 1 keeps both
    // words, and a subquery in double brackets after NOT IN keeps both pairs.
    expectTrips(AllDialects,
                {
                    {"SELECT * FROM t WHERE NOT ( a OR b ) AND ( NOT a = 1 ) AND NOT ( NOT ( a IS NOT NULL ) )"},
                    {"SELECT * FROM t WHERE NOT NOT a = 1 OR NOT NOT (a) OR NOT a LIKE 'x' ESCAPE '!' OR a IS TRUE"},
                    {"SELECT * FROM t WHERE ( flag ) AND ( ( EXISTS (SELECT 1 FROM u) ) ) AND (SELECT 1 FROM u)"},
                    {"SELECT * FROM t WHERE x IN (SELECT a FROM u) AND y NOT IN ((SELECT a FROM u))"},
                    {"SELECT * FROM t WHERE x IN () AND NOT y IN u"},
                });
}

TEST(Trips, WhatIsNotStoredIsAcceptedOnlyInsideAText)
{
    // A UNION inside a subquery is carried along as text, but one at the top level is refused.
    // refusedNear names the token at which reading failed, refusedFor quotes a part that was read
    // but cannot be held. When the text simply ends too early, the last token is named: "WHERE a
    // =" is refused near "=", and "(a = 1" near "1".
    expectTrips(AllDialects,
                {
                    {"SELECT EXTRACT(YEAR FROM d) FROM t WHERE x IN (SELECT a FROM u UNION SELECT b FROM v)"},
                    {"SELECT * FROM t WHERE x IN (SELECT a FROM u strange words here) AND y IN (VALUES 1)"},
                    {"SELECT * FROM (SELECT a FROM u UNION SELECT b FROM v) AS d"},
                    {"SELECT a +, b FROM t", refusedNear(",")},
                    {"SELECT a, FROM t", refusedNear("FROM")},
                    {"SELECT t. FROM t", refusedNear("FROM")},
                    {"SELECT * FROM t WHERE a =", refusedNear("=")},
                    {"SELECT * FROM t WHERE (a = )", refusedNear(")")},
                    {"SELECT * FROM t WHERE (a = 1", refusedNear("1")},
                    {"SELECT * FROM t WHERE a IN (1, )", refusedNear(")")},
                    {"SELECT * FROM t ORDER BY a,", refusedNear(",")},
                    {"SELECT f(a b (c)) FROM t", refusedNear(")")},
                    {"SELECT f(1; DROP TABLE t) FROM t", refusedNear(";")},
                    {"SELECT * FROM t ON a = 1", refusedFor("ON a = 1")},
                    {"SELECT * FROM a JOIN b ON x USING (y)", refusedFor("USING (y)")},
                    {"SELECT a FROM t UNION ALL SELECT b FROM u", refusedFor("UNION ALL")},
                    {"SELECT a FROM t EXCEPT SELECT b FROM u", refusedFor("EXCEPT")},
                    {"SELECT a FROM t INTERSECT SELECT b FROM u", refusedFor("INTERSECT")},
                });
}

TEST(Trips, ARefusalNamesTheConstructAtWhichTheParserGaveUpAndWhere)
{
    // Returns the message with the piece of the text that the reported range covers. A negative
    // start means that there is no place; passed on to substr, it would turn into a huge offset
    // and throw.
    const auto refused = [](const std::string& sql, DatabaseType type) {
        std::string message;
        QBRange place;
        QBQueryParser::parse_SQL(nullptr, sql, type, "app", nullptr, &message, &place);
        const std::string near = place.start < 0 ? "" : sql.substr(place.start, place.length);
        return std::pair(message, near);
    };
    struct Case {
        std::string sql;
        std::string construct; ///< empty for a plain slip
    };
    const std::vector<Case> cases{
        {"WITH ss AS (SELECT 1 AS a) SELECT a FROM ss", "WITH"},
        {"SELECT a, SUM(b) FROM t WINDOW w AS (PARTITION BY a)", "WINDOW"},
        {"SELECT a FROM t WHERE a = 1 AND", ""},
        {"SELECT a FROM t WHERE (a = 1 OR b = 2", ""},
    };
    for (const DatabaseType type : AllDialects) {
        for (const auto& [sql, construct] : cases) {
            // The space after the construct tells a quoted passage from a lone token: "WITH ss AS
            // ..." passes, while a bare "WITH" does not. Which of the two comes back may differ
            // between dialects.
            const auto [message, near] = refused(sql, type);
            // Where the parser reads it, the refusal quotes it.
            const bool isQuoted = !construct.empty() && near.starts_with(construct + " ");
            // The expected message is built from the reported range, so message and place have to
            // agree with each other in each dialect.
            EXPECT_EQ(message, isQuoted ? refusedFor(near) : refusedNear(near, construct)) << type << ": " << sql;
        }
    }
    // The token where the parser stops says little by itself, such as "(" for a window function,
    // so the message must name the construct as well.
    for (const DatabaseType type : {DatabaseTypeMySQL, DatabaseTypePostgreSQL, DatabaseTypeOracle}) {
        EXPECT_EQ(refused("SELECT a, ROW_NUMBER() OVER (ORDER BY a) FROM t", type),
                  std::pair(refusedNear("(", "window functions"), std::string("(")));
        EXPECT_EQ(refused("SELECT a FROM t GROUP BY GROUPING SETS ((a), ())", type).first,
                  refusedNear("SETS", "GROUPING SETS"));
    }
    EXPECT_EQ(refused("SELECT a FROM t WHERE a = $1", DatabaseTypePostgreSQL).first,
              refusedFor("$1\nunrecognized token: \"$\""));
    // What the parser reads but the model cannot hold is quoted, and found there too.
    EXPECT_EQ(refused("SELECT a FROM t UNION SELECT b FROM u", DatabaseTypeSQLite),
              std::pair(refusedFor("UNION"), std::string("UNION")));
}

TEST(Trips, NamesKeepTheirMeaning)
{
    // An alias and a column of the same name must not be mixed up. With b AS a, ORDER BY t.a means
    // the column of the table; without its qualifier it would sort by the alias, that is by b.
    // Likewise s1.t.b and s2.t.d need their schemas, as both tables are called t.
    expectTrips(AllDialects, {
                                 {"SELECT COUNT(*) AS n FROM t GROUP BY n ORDER BY n DESC"},
                                 {"SELECT SUM(a) AS n FROM t ORDER BY MAX(n) DESC"},
                                 {"SELECT b AS a, a AS b FROM t, u"},
                                 {"SELECT b AS a FROM t ORDER BY t.a DESC"},
                                 {"SELECT COUNT(*) AS n FROM t HAVING 1 IN (n) AND 2 BETWEEN n AND m"},
                                 {"SELECT a, s1.t.b, t.c FROM s1.t, s2.t WHERE s2.t.d = 1"},
                                 {"SELECT a FROM t, (SELECT 1 FROM u UNION SELECT 2 FROM u)"},
                                 {"SELECT x.a FROM t WHERE y.b = 1"},
                                 {"SELECT DATE '2020-01-01', E'x' FROM t"},
                             });
}

TEST(Trips, ASortKeyMayNameAColumnWhoseAliasIsPartOfAText)
{
    // The alias is buried in the text b 'c', yet the sort key c must be recognized as that column.
    // t.c means a column of the table instead, so its qualifier has to stay.
    expectTrips({DatabaseTypeMySQL, DatabaseTypeSQLite, DatabaseTypeSQLServer},
                {{"SELECT a, b 'c' FROM t ORDER BY c ASC, t.c ASC"}, {"SELECT b 'c' FROM t ORDER BY c ASC"}});
    // PostgreSQL names an unaliased column after the cast column or the function, so b::text is
    // called b and count(*) is called count. Both can be sort keys, and t.b is still something
    // else.
    expectTrips(DatabaseTypePostgreSQL, {{"SELECT a, b::text FROM t ORDER BY b ASC, t.b ASC"},
                                         {"SELECT count(*), b::int c FROM t ORDER BY count ASC, c ASC"}});
    // The form c = a + b also gives the column its alias. The table comes back with the schema app
    // in front.
    expectTrips(DatabaseTypeSQLServer,
                {{"SELECT c = a + b FROM t ORDER BY c ASC", "SELECT c = a + b FROM app.t ORDER BY c ASC"}});
}

TEST(Trips, AStarAmongOtherColumnsKeepsItsQualifierWhereTheServerNeedsIt)
{
    // Without the qualifier this would read SELECT a, *, which both servers reject.
    expectTrips({DatabaseTypeMySQL, DatabaseTypeOracle}, {{"SELECT a, t.* FROM t"}});
}

TEST(Trips, JoinsKeepTheirKindAndCondition)
{
    // Optional words such as INNER and OUTER stay as typed, and a join without a condition gets
    // none made up. Conditions after CROSS JOIN and after a comma are kept too, as are nested
    // brackets around a list of tables.
    expectTrips(AllDialects, {
                                 {"SELECT * FROM a NATURAL INNER JOIN b"},
                                 {"SELECT * FROM a FULL OUTER JOIN b ON a.x = b.x"},
                                 {"SELECT * FROM a NATURAL LEFT JOIN b LEFT JOIN c"},
                                 {"SELECT * FROM a CROSS JOIN b ON a.x = b.x , c ON c.x = 1"},
                                 {"SELECT * FROM a JOIN b USING (x, y)"},
                                 {"SELECT j.x FROM ( a JOIN b ON a.x = b.x ) AS j"},
                                 {"SELECT 1 FROM ( t AS x ) JOIN ( ( ( a, b ) AS j ) ) ON x.a = j.a"},
                             });
}

TEST(Trips, ACommentThatIsNeverClosedSwallowsNoClause)
{
    // If the open comment ran to the end, the WHERE would vanish and the statement would return
    // more rows than asked for. SQLite, which lets such a comment run to the end of the text, is
    // not among these dialects.
    expectTrips({DatabaseTypeMySQL, DatabaseTypePostgreSQL, DatabaseTypeOracle, DatabaseTypeSQLServer},
                {{"SELECT a FROM t /* note WHERE a = 1", refusedNear("/*")},
                 {"SELECT a FROM t /* note */", "SELECT a FROM t"}});
}

TEST(Trips, OnlyOneSelectIsTaken)
{
    // Empty statements and comments around the one SELECT are dropped, while a second statement of
    // whatever kind is refused. The last case passes the length 24 because a plain C string would
    // end at the zero character after 15 and look like a complete SELECT.
    expectTrips(AllDialects,
                {
                    {";SELECT DISTINCT a FROM t;; -- done", "SELECT DISTINCT a FROM t"},
                    {"SELECT 1; SELECT 2", "Query Builder does not support multi-statement"},
                    {"SELECT 1; DELETE FROM t", "Query Builder does not support multi-statement"},
                    {"SELECT 1; INSERT INTO t SELECT b FROM u", "Query Builder does not support multi-statement"},
                    {"EXPLAIN SELECT 1", "Query Builder supports SELECT statement only"},
                    {" -- nothing", "Query Builder supports SELECT statement only"},
                    {std::string("SELECT a FROM t\0 WHERE b", 24), refusedNear("\\0")},
                });
}

} // namespace
} // namespace QB::Testing
