/*
 * Tests the decoding of a piece of SQL into the text it stands for, which succeeds only if the
 * whole piece is a single string literal in the given dialect.
 */
#include "core/sqlgen/StringLiterals.h"

#include <gtest/gtest.h>

namespace QB {
namespace {

TEST(StringLiterals, OnlyExactlyOneLiteralOfTheDialectHasAContent)
{
    // The same characters can differ by dialect and prefix: in PostgreSQL the backslash in 'c:\'
    // is plain and the quote after it closes the literal, while in E'q\'s' it escapes the quote.
    // In MySQL \% keeps its backslash, although \' loses it.
    const struct {
        DatabaseType type;
        const char* sql;
        // No value means that the piece is not one literal; an empty string is the content of ''.
        std::optional<std::string> content;
    } cases[] = {
        {DatabaseTypeSQLite, "''", ""},
        {DatabaseTypeSQLite, R"('it''s \')", R"(it's \)"},
        {DatabaseTypeSQLite, "'a' || 'b'", {}},
        {DatabaseTypeSQLite, "'open''", {}},
        {DatabaseTypePostgreSQL, R"("column")", {}},
        {DatabaseTypeSQLServer, "N'wide'", "wide"},
        {DatabaseTypeMySQL, R"("say ""hi""")", R"(say "hi")"},
        {DatabaseTypeMySQL, R"('it\'s\n\\ 5\%')", "it's\n\\ 5\\%"},
        {DatabaseTypeMySQL, R"('open\')", {}},
        {DatabaseTypePostgreSQL, R"(E'q\'s')", "q's"},
        {DatabaseTypePostgreSQL, R"(e'a\\b\tc\x41\101\u00e9''')", "a\\b\tcAA\u00e9'"},
        {DatabaseTypePostgreSQL, R"(E'\u12')", {}},
        {DatabaseTypePostgreSQL, R"('c:\')", "c:\\"},
        {DatabaseTypePostgreSQL, "$x$ it's $ $x$", " it's $ "},
        {DatabaseTypePostgreSQL, "$$a$$ || $$b$$", {}},
        {DatabaseTypeSQLite, R"(E'q\'s')", {}},
        {DatabaseTypePostgreSQL, R"(U&'d\0061t\+000061\\')", "data\\"},
        {DatabaseTypePostgreSQL, R"(U&'d\61')", {}},
        {DatabaseTypePostgreSQL, R"(U&'d!0061' UESCAPE '!')", {}},
        // Oracle's quotes by a delimiter escape nothing.
        {DatabaseTypeOracle, "q'[it's]'", "it's"},
        {DatabaseTypeOracle, "Nq'!a'b!'", "a'b"},
        {DatabaseTypeOracle, "q'<a>' || '>'", {}},
        {DatabaseTypeOracle, "q' a '", {}},
        {DatabaseTypeSQLServer, "q'[a]'", {}},
    };
    for (const auto& [type, sql, content] : cases)
        EXPECT_EQ(contentOfLiteral(sql, type), content) << sql;
}

} // namespace
} // namespace QB
