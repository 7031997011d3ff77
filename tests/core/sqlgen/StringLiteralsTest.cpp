#include "core/sqlgen/StringLiterals.h"

#include <gtest/gtest.h>

namespace QB {
namespace {

TEST(StringLiterals, OnlyExactlyOneLiteralOfTheDialectHasAContent)
{
    const struct {
        DatabaseType type;
        const char* sql;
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
    };
    for (const auto& [type, sql, content] : cases)
        EXPECT_EQ(contentOfLiteral(sql, type), content) << sql;
}

} // namespace
} // namespace QB
