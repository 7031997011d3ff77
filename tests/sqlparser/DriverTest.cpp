/*
 * Checks what the parser's driver reports about a whole text: the kind and number of its
 * statements, where one ends, its errors, its placeholders and the pieces it read without storing.
 * Each test wraps a short text in `Parsed`, which runs the parser on construction, and then asks
 * the C interface about the result. All but one parse in full; that one asks for tokens alone.
 */
#include "Parsed.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;

TEST(Driver, CountsStatementsAndReportsErrors)
{
    // The kind and the multi flag follow SELECT statements: two UPDATEs give none and false. After
    // the second SELECT the rest no longer matters, so the garbage behind the third brings no
    // error. A missing operand, as in `a +, b`, is accepted.
    const struct {
        const char* sql;
        int lastType;
        bool isMulti;
        const char* error;
    } cases[] = {
        {"", DParserStmtNone, false, ""},
        {";; SELECT 1;;", DParserStmtSelect, false, ""},
        {"SELECT 1; SELECT 2", DParserStmtSelect, true, ""},
        {"SELECT 1; SELECT 2; SELECT 3; garbage", DParserStmtSelect, true, ""},
        {"UPDATE t SET a = 1; UPDATE t SET a = 2", DParserStmtNone, false, ""},
        {"CREATE TABLE t (a)", DParserStmtOther, false, ""},
        {"SELECT a +, b FROM t", DParserStmtSelect, false, ""},
        {"SELECT 1 !", DParserStmtNone, false, "unrecognized token: \"!\""},
        {"garbage", DParserStmtNone, false, "near \"garbage\": syntax error"},
        // The second error comes too soon after the first to be reported in the usual way.
        {"SELECT a FROM t WHERE (a = 1", DParserStmtNone, false, "near \"1\": syntax error"},
        {"SELECT a FROM t WHERE (a = 1; ", DParserStmtNone, false, "near \";\": syntax error"},
        {"SELECT a +, b c d", DParserStmtSelect, false, "near \"d\": syntax error"},
    };
    for (const auto& [sql, lastType, isMulti, error] : cases) {
        SCOPED_TRACE(sql);
        const Parsed parsed(DParserLangSQLite, sql);
        EXPECT_EQ(dparser_last_stmt_type(parsed.context()), lastType);
        EXPECT_EQ(dparser_is_multi_stmts(parsed.context()), isMulti);
        EXPECT_EQ(parsed.error(), error);
        // An error text that is not empty stands for exactly one error, even where the input is
        // broken in more than one place.
        EXPECT_EQ(dparser_number_of_error(parsed.context()), *error ? 1 : 0);
    }
}

TEST(Driver, AStatementEndsAtItsSemicolonOrLastToken)
{
    // The length runs from the first token, without the leading blank or the comment: `SELECT 1`
    // is 8. A semicolon counts, with the blank before it, which makes 10.
    EXPECT_EQ(dparser_select_length(Parsed(DParserLangSQLite, " SELECT 1  -- note").select()), 8);
    EXPECT_EQ(dparser_select_length(Parsed(DParserLangSQLite, "SELECT 1 ; ").select()), 10);
}

TEST(Driver, RefusesDeepNestingAndCutsLongMessages)
{
    EXPECT_EQ(Parsed(DParserLangSQLite, "SELECT " + std::string(100'000, '(')).error(), "parser stack overflow");
    // The string is never closed, so the message would quote all 1001 characters; it is cut to
    // 510.
    EXPECT_EQ(Parsed(DParserLangSQLite, "'" + std::string(1000, 'x')).error().size(), 510U);
    EXPECT_EQ(dparser_create(DParserLangNone, "SELECT 1", 1), nullptr);
}

TEST(Driver, LexOnlyRecordsPlaceholdersAndNothingElse)
{
    // `[x]` has no dollar sign and `[$no]` stands within a string, so neither counts. The second
    // placeholder starts at offset 27, and its 5 characters include the brackets. The lone `!`, an
    // error when parsing, is passed over here.
    const Parsed parsed(DParserLangSQLite, "[$p1] [x] '[$no]' ! SELECT [$id]", DParserModeLexOnly);
    ASSERT_EQ(dparser_number_of_quenlor_param(parsed.context()), 2);
    EXPECT_EQ(dparser_quenlor_param_start(dparser_quenlor_param_at(parsed.context(), 1)), 27);
    EXPECT_EQ(dparser_quenlor_param_length(dparser_quenlor_param_at(parsed.context(), 1)), 5);
    EXPECT_EQ(dparser_quenlor_param_at(parsed.context(), 2), nullptr);
    EXPECT_EQ(parsed.error(), "");
    EXPECT_EQ(parsed.select(), nullptr);
}

TEST(Driver, NotesWhatNoRecordHolds)
{
    // The notes come in the order of the text.
    EXPECT_THAT(Parsed(DParserLangSQLite, "SELECT f(a b) FROM t NOT INDEXED ON x UNION ALL SELECT 1").notes(),
                ElementsAre("a", "b", "NOT INDEXED", "ON x", "UNION ALL"));
}

} // namespace
} // namespace QB
