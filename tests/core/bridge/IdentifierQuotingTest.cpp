/*
 * A table of names is run through Host::formatIdentifier for several databases, and each result
 * must be either the bare name or its quoted form. Quotes are expected where the bare name would
 * be taken for a keyword, folded to another case or split at a special character.
 */
#include "quoting/IdentifierQuoting.h"

#include <gtest/gtest.h>

namespace QB {
namespace {

TEST(IdentifierQuoting, QuotesOnlyWhatWouldBeReadDifferently)
{
    // PostgreSQL folds bare names to lower case and Oracle to upper, so Name and emp need quotes
    // there while EMP#1 does not. A closing quote inside a name is doubled: a]b becomes [a]]b].
    const std::tuple<DatabaseType, const char*, const char*> cases[] = {
        {DatabaseTypeSQLite, "Café_1", "Café_1"},
        {DatabaseTypeSQLite, "key", "key"},
        {DatabaseTypeSQLite, "Order", R"("Order")"},
        {DatabaseTypeSQLite, "true", R"("true")"},
        {DatabaseTypeSQLite, "1st", R"("1st")"},
        {DatabaseTypeSQLite, R"(a"b)", R"("a""b")"},
        // The server would take these two bare, but our parser would not.
        {DatabaseTypeSQLite, "others", R"("others")"},
        {DatabaseTypeSQLite, "left", R"("left")"},
        {DatabaseTypePostgreSQL, "Name", R"("Name")"},
        {DatabaseTypePostgreSQL, "user", R"("user")"},
        {DatabaseTypePostgreSQL, "comment", "comment"},
        {DatabaseTypeMySQL, "a`b", "`a``b`"},
        {DatabaseTypeMySQL, "rank", "`rank`"},
        {DatabaseTypeMariaDB, "rank", "rank"},
        {DatabaseTypeMariaDB, "year", "year"},
        {DatabaseTypeOracle, "EMP#1", "EMP#1"},
        {DatabaseTypeOracle, "emp", R"("emp")"},
        {DatabaseTypeOracle, "LEVEL", R"("LEVEL")"},
        {DatabaseTypeSQLServer, "#temp", "#temp"},
        {DatabaseTypeSQLServer, "a]b", "[a]]b]"},
        {DatabaseTypeSQLServer, "@a", "[@a]"},
        {DatabaseTypeSQLServer, "$a", R"("$a")"},
    };
    for (const auto& [type, name, expected] : cases)
        EXPECT_EQ(Host::formatIdentifier(name, type, 0), expected) << "database type " << type;
}

} // namespace
} // namespace QB
