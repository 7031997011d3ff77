/*
 * Checks the SQL Server dialect of the parser on two levels: the tokenizer is called directly on
 * short strings, while whole texts go through Parsed, which exposes the tree, the notes, the error
 * and the dialect state. Conditions and FROM items are compared as strings in which braces mark
 * the grouping, so a change of precedence or join nesting shows as a moved brace. The later tests
 * read DParserMSSQLState, where views, triggers, routines and dotted names end up as names,
 * offsets, lengths and flags.
 */
#include "../Parsed.h"
#include "sqlparser/mssql/DParserMSSQLState.h"
#include "sqlparser/mssql/MSSQLTokenizer.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;
using Token = MSSQLToken;

// The braced return leaves the mode and the double-quote switch at their defaults; a test that
// needs other values constructs Parsed itself.
Parsed parse(const std::string& sql)
{
    return {DParserLangMSSQL, sql};
}

TEST(MSSQL, FindsWhereATokenEnds)
{
    // The length excludes what follows the token. In "[a]]b] " the doubled bracket is part of the
    // name, so the token has 6 characters and the blank is left over. Block comments nest, which
    // is why the one before c has 15 characters, and a line comment stops before \r. A semicolon
    // followed by a digit starts a procedure number, otherwise it is a separator of length 1.
    const std::tuple<const char*, int, int> cases[] = {
        {"[a]]b] ", Token::Id, 6},
        {"[a", Token::Illegal, 2},
        {"#temp@1 ", Token::Id, 7},
        {"N'abc'", Token::Nprefix, 1},
        {"Name", Token::Name, 4},
        {"@@ROWCOUNT ", Token::Variable, 10},
        {"@ ", Token::Illegal, 1},
        {"::xyz(", Token::Scopename, 5},
        {"1.5f ", Token::Float, 4},
        {"0x1F ", Token::Hexnumber, 4},
        {"12ab", Token::Illegal, 4},
        {"!< b", Token::Notlt, 2},
        {"!", Token::Illegal, 1},
        {";1 ", Token::Procnumber, 2},
        {";b_c", Token::Semi, 1},
        {";SELECT 1", Token::Semi, 1},
        {"/* /* a */ b */c", Token::Space, 15},
        {"--a\rb\n", Token::Space, 3},
    };
    for (const auto& [sql, code, length] : cases)
        EXPECT_THAT(DParserMSSQLGetToken(sql, true), FieldsAre(code, length, false)) << sql;
    // The last field is what tells [$id] from an ordinary bracketed name: the code is Id in both
    // cases, but the rows above expect false.
    EXPECT_THAT(DParserMSSQLGetToken("[$id]", true), FieldsAre(Token::Id, 5, true));
}

TEST(MSSQL, TheSwitchTellsWhetherDoubleQuotesMakeAName)
{
    EXPECT_STREQ(dparser_select_column_name(parse("SELECT \"a\"").column(0)), "a");
    // With the last argument false, "a" is a string literal. The column then has no name, and its
    // text, quotes included, is found as a complex expression.
    const Parsed string(DParserLangMSSQL, "SELECT \"a\"", DParserModeParse, false);
    EXPECT_STREQ(dparser_select_column_name(string.column(0)), nullptr);
    EXPECT_STREQ(dparser_select_column_complex(string.column(0)), "\"a\"");
}

TEST(MSSQL, GroupsOperatorsByPrecedence)
{
    // The first AND after BETWEEN belongs to it and only the second one joins two conditions,
    // hence {a BETWEEN 1 AND 2} AND the rest. Function calls, method calls and subqueries are
    // single operands and get no braces of their own.
    const std::pair<std::string, std::string> cases[] = {
        {"a OR b AND c !> 1 + 2 * 3", "{a OR {b AND {c !> {1 + {2 * 3}}}}}"},
        {"a *= b AND c =* d", "{{a *= b} AND {c =* d}}"},
        {"a BETWEEN 1 AND 2 AND b NOT LIKE N'c'", "{{a BETWEEN 1 AND 2} AND {b NOT LIKE N'c'}}"},
        {"@x.exist('a') = 1 OR (SELECT x).value(1) = g::f(2)",
         "{{@x.exist('a') = 1} OR {(SELECT x).value(1) = g::f(2)}}"},
        {"a = ANY (SELECT f(b)) AND CONCAT(a, b) = MAX(type)",
         "{{a = ANY (SELECT f(b))} AND {CONCAT(a, b) = MAX(type)}}"},
    };
    for (const auto& [condition, tree] : cases) {
        const Parsed parsed = parse("SELECT 1 WHERE " + condition);
        EXPECT_EQ(parsed.where(), tree);
        // Notes list text that is read but not stored, so an empty list shows that the whole
        // condition went into the tree.
        EXPECT_THAT(parsed.notes(), IsEmpty()) << condition;
    }
}

TEST(MSSQL, ReadsFromItemsAndJoins)
{
    // A colon sets off the alias, a comma counts as a join operator, and ON conditions are not
    // printed. The parenthesised join in the last row stays the right operand of the outer one.
    const std::pair<std::string, std::string> cases[] = {
        // The hints follow the alias, which stays known.
        {"dbo.t x WITH (NOLOCK, INDEX (i)), @v y", "{dbo.t:x , @v:y}"},
        {"a CROSS APPLY f(a.x) g", "{a CROSS APPLY f(a.x):g}"},
        {"a LEFT OUTER HASH JOIN b ON x", "{a LEFT OUTER HASH JOIN b}"},
        {"a JOIN (b JOIN (SELECT 1) c ON x) ON y", "{a JOIN {b JOIN (SELECT 1):c}}"},
    };
    for (const auto& [items, tree] : cases)
        EXPECT_EQ(parse("SELECT * FROM " + items).from(), tree);

    const Parsed parsed = parse("SELECT * FROM srv.db..t");
    const DSelectTab* table = dparser_select_tab(parsed.select());
    EXPECT_STREQ(dparser_select_tab_parent0(table), "srv");
    EXPECT_STREQ(dparser_select_tab_parent1(table), "db");
    // EXPECT_STREQ tells a null pointer from an empty string: the part left out between the two
    // dots must come back as null.
    EXPECT_STREQ(dparser_select_tab_parent(table), nullptr);
    EXPECT_STREQ(dparser_select_tab_name(table), "t");
}

TEST(MSSQL, NotesWhatItDoesNotStoreAndCutsTheTextBeforeIt)
{
    // COMPUTE, FOR XML and OPTION are expected as one joint note, so the same string serves as
    // input and as expectation.
    const std::string tail = "COMPUTE SUM(a) BY a FOR XML RAW('r'), ELEMENTS XSINIL, ROOT "
                             "OPTION (CONCAT UNION, OPTIMIZE FOR (@a UNKNOWN), TABLE HINT (t, NOLOCK))";
    const Parsed parsed = parse("SELECT TOP 10 PERCENT * INTO #t FROM t ORDER BY a " + tail);
    ASSERT_EQ(parsed.error(), "");
    EXPECT_THAT(parsed.notes(), ElementsAre("TOP 10 PERCENT", "INTO #t", tail));

    const char* into = nullptr;
    const char* orderBy = nullptr;
    dparser_select_by_parts(parsed.context(), nullptr, &into, nullptr, nullptr, nullptr, nullptr, &orderBy, nullptr);
    // A part runs up to the start of the next clause and so keeps its trailing blank. The ORDER BY
    // text ends before COMPUTE, where the unstored tail begins.
    EXPECT_STREQ(into, "INTO #t ");
    EXPECT_STREQ(orderBy, "ORDER BY a ");
}

TEST(MSSQL, DescribesAViewWithoutParsingItsBody)
{
    const std::string sql =
        "CREATE VIEW dbo.v (a, b) WITH SCHEMABINDING AS SELECT a, b FROM t WITH /* c */ CHECK OPTION ";
    const Parsed parsed = parse(sql);
    EXPECT_EQ(dparser_last_stmt_type(parsed.context()), DParserStmtOther);
    EXPECT_EQ(parsed.select(), nullptr);
    // The column list (a, b) starts at 18 and is 6 long. The body starts at SELECT and is 19 long:
    // the 18 characters of "SELECT a, b FROM t" and the blank before WITH. The comment inside WITH
    // CHECK OPTION must not hide that option.
    EXPECT_THAT(parsed.state<DParserMSSQLState>().views,
                ElementsAre(FieldsAre("v", 18, 6, sql.find("SELECT"), 19,
                                      MSSQLView::SchemaBinding | MSSQLView::WithCheckOption)));
}

TEST(MSSQL, DescribesTriggers)
{
    const std::pair<std::string, int> cases[] = {
        {"CREATE TRIGGER s.g ON t AFTER INSERT, UPDATE AS\r\n", 0},
        {"CREATE TRIGGER g ON ALL SERVER WITH EXECUTE AS N'u' FOR LOGON AS EXTERNAL NAME ", 0},
        {"CREATE TRIGGER g ON DATABASE FOR DROP_TABLE WITH APPEND NOT FOR REPLICATION AS ",
         MSSQLTrigger::WithAppend | MSSQLTrigger::NotForReplication},
    };
    for (const auto& [head, flags] : cases) {
        // The expected body offset equals the length of head, so blanks and the \r\n after AS
        // count as head, and so does EXTERNAL NAME. The semicolon in the body must not lead to a
        // second entry.
        EXPECT_THAT(parse(head + "body; more").state<DParserMSSQLState>().triggers,
                    ElementsAre(FieldsAre("g", head.size(), flags)))
            << head;
    }
}

TEST(MSSQL, DescribesRoutinesAndTheirParameters)
{
    const Parsed procedure = parse(" CREATE PROC s.p;2 @a int, @b AS varchar(max) = 'x' OUTPUT AS SELECT 1; ^");
    ASSERT_EQ(procedure.error(), "");
    const DParserRoutines& routines = procedure.state<DParserMSSQLState>().routines;
    // The leading blank puts CREATE at 1, the name s.p starts at 13 and ends before 16, where the
    // ;2 follows. The parameter text is kept as written.
    EXPECT_THAT(routines.procedures,
                ElementsAre(FieldsAre(DRoutineProcedure, "s", "p", "@a int, @b AS varchar(max) = 'x' OUTPUT", "", "",
                                      "PROC", "2", 1, 13, 16, 0)));
    // Here the types are condensed: AS and the length (max) are dropped, while the default and
    // OUTPUT stay.
    EXPECT_THAT(routines.parameters, ElementsAre(FieldsAre("@a", "int"), FieldsAre("@b", "varchar = 'x' OUTPUT")));

    EXPECT_THAT(parse("ALTER FUNCTION [f] (@t s.list READONLY) RETURNS @r TABLE (a int) AS BEGIN END")
                    .state<DParserMSSQLState>()
                    .routines.functions,
                ElementsAre(FieldsAre(DRoutineFunction, "", "f", "@t s.list READONLY", "@r TABLE", "", "FUNCTION", "",
                                      0, 15, 18, 0)));
    // A parenthesised list without any CREATE is read as parameters too. An entry that is only a
    // type gets an empty name.
    EXPECT_THAT(parse("(a decimal(5, 2) NOT NULL, int)").state<DParserMSSQLState>().routines.parameters,
                ElementsAre(FieldsAre("a", "decimal NOT NULL"), FieldsAre("", "int")));
}

TEST(MSSQL, TakesABareDottedNameApart)
{
    // Parts are assigned from the right, so a lone name fills the last field. A part skipped
    // between dots is an empty string, and brackets are removed.
    const std::pair<std::string, std::array<const char*, 4>> cases[] = {
        {"t", {"", "", "", "t"}},      {"[a b].t", {"", "", "a b", "t"}}, {"v.d.s.t", {"v", "d", "s", "t"}},
        {"d..t", {"", "d", "", "t"}},  {"v..s.t", {"v", "", "s", "t"}},   {"v.d..t", {"v", "d", "", "t"}},
        {"v...t", {"v", "", "", "t"}},
    };
    for (const auto& [sql, parts] : cases) {
        EXPECT_THAT(parse(sql).state<DParserMSSQLState>().fourPartName,
                    Optional(FieldsAre(parts[0], parts[1], parts[2], parts[3])))
            << sql;
    }
}

} // namespace
} // namespace QB
