/*
 * Checks the SQLite dialect, whose state describes tables, indexes, views and triggers in more
 * detail than a mere name. Token ends and operator grouping are tested on short inputs. The longer
 * tests feed several statements to a single parse and then compare the notes or the lists in
 * DParserSQLiteState.
 */
#include "../Parsed.h"
#include "sqlparser/sqlite/DParserSQLiteState.h"
#include "sqlparser/sqlite/SQLiteTokenizer.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using Token = SQLiteToken;

TEST(SQLite, FindsWhereATokenEnds)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"SeLeCt,", Token::Select, 6},  {"café x", Token::Id, 5},
        {"==1", Token::Eq, 2},          {"<>1", Token::Ne, 2},
        {"1e5", Token::Float, 3},       {"1.2.3", Token::Float, 3},
        {"12abc", Token::Illegal, 5},   {"x'0A'", Token::Blob, 5},
        {"x'0'", Token::Illegal, 4},    {"$a::b(x)", Token::Variable, 8},
        {"$a(b c)", Token::Illegal, 4}, {"?12", Token::Variable, 3},
        {"#1", Token::Register, 2},     {"'it''s' ", Token::String, 7},
        {"'abc", Token::Illegal, 4},    {"-- a\nb", Token::Space, 4},
        {"/*/ */x", Token::Space, 6},   {"/*", Token::Slash, 1},
        {"[a b]]", Token::Id, 5},       {"\v", Token::Illegal, 1},
    };
    for (const auto& [text, code, length] : cases)
        EXPECT_THAT(DParserSQLiteGetToken(text), FieldsAre(code, length, false)) << text;
}

TEST(SQLite, GroupsOperatorsByPrecedence)
{
    // LIKE shares the level of =, and both are looser than > and ||. So b > c groups first in a
    // LIKE b > c, while a LIKE b = c goes from left to right. Operator words keep their case but
    // are joined by one blank, and key, rows, filter and window serve as names.
    const std::pair<std::string, std::string> cases[] = {
        {"a OR b AND c = 1 + 2 * 3", "{a OR {b AND {c = {1 + {2 * 3}}}}}"},
        {"a BETWEEN 1 AND 2 AND b not  in (1, 2)", "{{a BETWEEN 1 AND 2} AND {b not in (1, 2)}}"},
        {"a LIKE b || c", "{a LIKE {b || c}}"},
        {"a LIKE b > c", "{a LIKE {b > c}}"},
        {"a LIKE b = c", "{{a LIKE b} = c}"},
        {"NOT a = 1 AND b IS NOT NULL", "{NOT{a = 1} AND {b IS NOT NULL}}"},
        {"-a * b", "{-a * b}"},
        {"key = rows AND filter = window", "{{key = rows} AND {filter = window}}"},
    };
    for (const auto& [condition, tree] : cases)
        EXPECT_EQ(Parsed(DParserLangSQLite, "SELECT 1 WHERE " + condition).where(), tree);
}

TEST(SQLite, ReadsJoinsLeftDeep)
{
    // The comma joins everything before it to the next item, so the earlier join becomes its left
    // operand. The ON condition is not printed.
    EXPECT_EQ(Parsed(DParserLangSQLite, "SELECT * FROM a LEFT  OUTER JOIN f(1) x ON 1, (SELECT 1) AS s").from(),
              "{{a LEFT OUTER JOIN f(1):x} , (SELECT 1):s}");
}

TEST(SQLite, RecognisesTheOtherStatements)
{
    const Parsed parsed(DParserLangSQLite, R"(
        BEGIN IMMEDIATE TRANSACTION; SAVEPOINT s; ROLLBACK TO SAVEPOINT s; RELEASE s; END;
        INSERT OR IGNORE INTO t (a) VALUES (1); REPLACE INTO t DEFAULT VALUES; DELETE FROM s.t WHERE a;
        ALTER TABLE t ADD COLUMN c TEXT NOT NULL; DROP VIEW IF EXISTS v; PRAGMA a.b = -1; PRAGMA c(on);
        CREATE VIRTUAL TABLE v USING m(a, (b, select) c); ATTACH 'f' AS d; DETACH d; VACUUM; ANALYZE t;
        EXPLAIN QUERY PLAN WITH c (x) AS (SELECT 1)
        SELECT sum(x) FILTER (WHERE x) OVER (PARTITION BY x ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM c)");
    EXPECT_EQ(parsed.error(), "");
    // The statements before EXPLAIN leave no note in the list. The note on WITH comes first
    // although EXPLAIN QUERY PLAN stands before it in the text, so the list must not be read as
    // text order.
    EXPECT_THAT(parsed.notes(), ElementsAre("WITH c (x) AS (SELECT 1)", "EXPLAIN QUERY PLAN"));
}

TEST(SQLite, DescribesATable)
{
    const Parsed parsed(DParserLangSQLite, R"(CREATE TABLE main.t (
        a INTEGER CONSTRAINT pk PRIMARY KEY DESC AUTOINCREMENT, b VARCHAR(9) NOT NULL DEFAULT 'x' COLLATE nocase,
        c AS ("a" + 1) STORED REFERENCES u (x, y) NOT DEFERRABLE, UNIQUE (b) ON CONFLICT REPLACE CHECK (a > 0),
        FOREIGN KEY (a) REFERENCES u (x) ON DELETE CASCADE ON UPDATE SET NULL DEFERRABLE INITIALLY DEFERRED
        ) WITHOUT ROWID)");
    const auto& tables = parsed.state<DParserSQLiteState>().tables;
    // Has to stop the test on a mismatch, since the lines below index the first table.
    ASSERT_EQ(tables.size(), 1U) << parsed.error();
    EXPECT_EQ(tables[0].name, "t");
    EXPECT_EQ(tables[0].flags, SQLiteWithoutRowid);
    // The last two flags are true for a alone, which has PRIMARY KEY and AUTOINCREMENT. The number
    // before them is 99 for b, whose NOT NULL names no conflict action, and 0 for columns without
    // NOT NULL. The expression of c is stored without its parentheses.
    EXPECT_THAT(tables[0].columns, ElementsAre(FieldsAre("a", "", "INTEGER", "", "", 0, true, true),
                                               FieldsAre("b", "'x'", "VARCHAR(9)", "", "nocase", 99, false, false),
                                               FieldsAre("c", "\"a\" + 1", "", "STORED", "", 0, false, false)));
    EXPECT_THAT(tables[0].primaryKey.value(), FieldsAre("pk", "", ElementsAre(FieldsAre("a", "", true)), 99));
    // ON CONFLICT REPLACE gives 5 here, whereas the primary key without a conflict clause has 99.
    // No comma separates UNIQUE from the CHECK after it.
    EXPECT_THAT(tables[0].indexes, ElementsAre(FieldsAre("", "", ElementsAre(FieldsAre("b", "", false)), 5)));
    EXPECT_THAT(tables[0].checks, ElementsAre(FieldsAre("", "a > 0")));
    // A REFERENCES on a column becomes a foreign key of the table with that column as its source.
    // For c, two target columns face a single source, and the target list is empty. Actions that
    // are not written give 0.
    EXPECT_THAT(tables[0].foreignKeys, ElementsAre(FieldsAre("", "u", ElementsAre("c"), IsEmpty(), false, 0, 0),
                                                   FieldsAre("", "u", ElementsAre("a"), ElementsAre("x"), true, 9, 7)));
}

TEST(SQLite, DescribesIndexesViewsAndTriggers)
{
    const Parsed parsed(DParserLangSQLite, "CREATE UNIQUE INDEX s.i ON t (a DESC); CREATE VIEW v AS SELECT 1");
    // The schema s is not part of the stored name, and the flag after a reflects DESC.
    EXPECT_THAT(parsed.state<DParserSQLiteState>().indexes,
                ElementsAre(FieldsAre("i", "t", ElementsAre(FieldsAre("a", "", true)), 2)));
    EXPECT_THAT(parsed.state<DParserSQLiteState>().views, ElementsAre(FieldsAre("v", "SELECT 1")));

    const Parsed trigger(DParserLangSQLite, "CREATE TRIGGER g AFTER UPDATE OF a, b ON s.t FOR EACH ROW WHEN a > 1 "
                                            "BEGIN DELETE FROM u; SELECT 1; END");
    // The body is kept as text from BEGIN to END, and the schema of the table is dropped.
    EXPECT_THAT(trigger.state<DParserSQLiteState>().triggers,
                ElementsAre(FieldsAre("g", "t", SQLiteTrigger::Update, SQLiteTrigger::After, true, "a > 1",
                                      ElementsAre("a", "b"), "BEGIN DELETE FROM u; SELECT 1; END")));
    // The semicolons between BEGIN and END belong to the trigger and must not count as the start
    // of another statement.
    EXPECT_FALSE(trigger.context()->hasSecondStatement);
}

} // namespace
} // namespace QB
