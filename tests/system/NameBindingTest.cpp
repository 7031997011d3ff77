// The table of how each server binds a bare name that is an output alias, a FROM column, or both, is what the servers
// do: each row is asked of a query where the alias and the column give different rows.

#include "core/tools/NameBinding.h"

#include "core/bridge/TextNames.h"
#include "system/Server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace QB::Testing {
namespace {

using Tools::NameBinding::Place;
namespace NameBinding = Tools::NameBinding;

const std::string Refused = "refused";

/// A query where `{n}` is written for the name, which the select list gives as an alias of something else.
struct BindingCase {
    Place place;
    std::string sql;
    std::string column;                             ///< the FROM column that the name is when it is one
    std::string aliasRows;                          ///< the rows when the name binds to the alias
    std::string columnRows;                         ///< the rows when it binds to the column
    bool isGrouped = false;                         ///< the column is a GROUP BY entry of its own
    bool isOrdered = false;                         ///< the rows come in the order the query gives
    std::vector<DatabaseType> columnRefusedBy = {}; ///< servers that refuse the column there for another cause
    std::vector<DatabaseType> only = {};            ///< the servers whose dialect it needs; every one when empty
};

// t: (id, v, w) = (1, 1, 1), (2, 2, 1), (3, 3, 2); one: (k) = (1).
std::vector<BindingCase> bindingCases()
{
    return {
        {Place::Where, "SELECT t.id, t.w + 1 AS {n} FROM t WHERE {n} = 2", "v", "1,2 2,2", "2,2"},
        {Place::On, "SELECT t.id, t.w + 1 AS {n} FROM t JOIN one ON {n} = one.k + 1", "v", "1,2 2,2", "2,2"},
        {Place::GroupByAlone, "SELECT t.v * 0 AS {n}, COUNT(*) FROM t GROUP BY {n}", "v", "0,3", "0,1 0,1 0,1"},
        {Place::GroupByInExpression, "SELECT (t.v + 0) * 0 AS {n}, COUNT(*) FROM t GROUP BY {n} + 0", "v", "0,3",
         "0,1 0,1 0,1"},
        {Place::Having, "SELECT t.v + 10 AS {n}, COUNT(*) FROM t GROUP BY t.v, t.w HAVING {n} > 1", "w",
         "11,1 12,1 13,1", "13,1", true},
        {Place::Having,
         "SELECT t.v + 10 AS {n}, COUNT(*) FROM t GROUP BY t.v HAVING {n} > 1",
         "w",
         "11,1 12,1 13,1",
         "13,1",
         false,
         false,
         {DatabaseTypePostgreSQL}},
        {Place::OrderByAlone, "SELECT t.id, -t.v AS {n} FROM t ORDER BY {n}", "v", "3,-3 2,-2 1,-1", "1,-1 2,-2 3,-3",
         false, true},
        {Place::OrderByAlone, "SELECT t.id, -t.v AS {n} FROM t ORDER BY {n} DESC", "v", "1,-1 2,-2 3,-3",
         "3,-3 2,-2 1,-1", false, true},
        {Place::OrderByAlone,
         "SELECT t.id, -t.v AS {n} FROM t ORDER BY {n} COLLATE NOCASE",
         "v",
         "3,-3 2,-2 1,-1",
         "1,-1 2,-2 3,-3",
         false,
         true,
         {},
         {DatabaseTypeSQLite}},
        {Place::OrderByInExpression, "SELECT t.id, -t.v AS {n} FROM t ORDER BY {n} + 0", "v", "3,-3 2,-2 1,-1",
         "1,-1 2,-2 3,-3", false, true},
        {Place::OrderByInExpression, "SELECT t.id, -t.v AS {n} FROM t ORDER BY -{n}", "v", "1,-1 2,-2 3,-3",
         "3,-3 2,-2 1,-1", false, true},
    };
}

std::string replaced(std::string sql, const std::string& name)
{
    for (std::size_t at = sql.find("{n}"); at != std::string::npos; at = sql.find("{n}", at))
        sql.replace(at, 3, name);
    return sql;
}

std::string rowsOf(Server& server, const std::string& sql, bool isOrdered)
{
    std::vector<std::string> rows;
    try {
        rows = server.run(sql);
    } catch (const std::runtime_error&) {
        return Refused;
    }
    if (!isOrdered)
        std::ranges::sort(rows);
    std::string text;
    for (const std::string& row : rows)
        text += (text.empty() ? "" : " ") + row;
    return text;
}

std::string nameOf(DatabaseType type)
{
    return type == DatabaseTypeSQLite ? "SQLite" : type == DatabaseTypeMariaDB ? "MariaDB" : "PostgreSQL";
}

class NameBindingOnServers : public testing::TestWithParam<DatabaseType> {
protected:
    void SetUp() override
    {
        if (!Server::isInstalled(GetParam())) {
            ASSERT_FALSE(qEnvironmentVariableIsSet("QB_REQUIRE_SERVERS")) << "Cannot run: no " << nameOf(GetParam());
            GTEST_SKIP() << "Skipped the binding of names, as the " << nameOf(GetParam()) << " server is missing.";
        }
        server.emplace(GetParam());
        server->run("CREATE TABLE t (id INTEGER, v INTEGER, w INTEGER)");
        server->run("INSERT INTO t VALUES (1, 1, 1), (2, 2, 1), (3, 3, 2)");
        server->run("CREATE TABLE one (k INTEGER)");
        server->run("INSERT INTO one VALUES (1)");
    }

    std::optional<Server> server;
};

TEST_P(NameBindingOnServers, EachPlaceBindsABareNameAsTheTableSays)
{
    const DatabaseType type = GetParam();
    for (const BindingCase& each : bindingCases()) {
        if (!each.only.empty() && std::ranges::find(each.only, type) == each.only.end())
            continue;
        const NameBinding::Rule rule = NameBinding::ruleOf(type, each.place);
        // A name that only the select list gives is found where the place sees aliases, and refused elsewhere.
        const std::string aliasOnly = replaced(each.sql, "z");
        EXPECT_EQ(rowsOf(*server, aliasOnly, each.isOrdered), rule.seesAliases ? each.aliasRows : Refused) << aliasOnly;

        const std::string both = replaced(each.sql, each.column);
        const bool refusesColumn = std::ranges::find(each.columnRefusedBy, type) != each.columnRefusedBy.end();
        const std::string columnRows = refusesColumn ? Refused : each.columnRows;
        EXPECT_EQ(rowsOf(*server, both, each.isOrdered),
                  NameBinding::bindsToAlias(type, each.place, true, each.isGrouped) ? each.aliasRows : columnRows)
            << both;
    }
}

// Two output columns of one name: a server takes the first or the last, or refuses the name.
TEST_P(NameBindingOnServers, TwoOutputColumnsOfOneNameAreTakenAsTheTableSays)
{
    const DatabaseType type = GetParam();
    const struct {
        Place place;
        std::string sql;
        std::string firstRows;
        std::string lastRows;
        bool isOrdered = false;
        bool isBesideField = false; ///< the second column is a field without an alias
    } cases[] = {
        {Place::OrderByAlone, "SELECT t.id AS z, -t.id AS z FROM t ORDER BY z", "1,-1 2,-2 3,-3", "3,-3 2,-2 1,-1",
         true},
        {Place::OrderByAlone, "SELECT t.w AS v, t.v FROM t ORDER BY v DESC, t.id", "2,3 1,1 1,2", "", true, true},
        {Place::OrderByInExpression, "SELECT t.id AS z, -t.id AS z FROM t ORDER BY z + 0", "1,-1 2,-2 3,-3",
         "3,-3 2,-2 1,-1", true},
        {Place::GroupByAlone, "SELECT t.w AS z, t.v * 0 AS z, COUNT(*) FROM t GROUP BY z", "1,0,2 2,0,1", "1,0,3"},
        {Place::Having, "SELECT t.v AS z, t.w AS z, COUNT(*) FROM t GROUP BY t.v, t.w HAVING z > 1", "2,1,1 3,2,1",
         "3,2,1"},
        {Place::Where, "SELECT t.id AS z, -t.id AS z FROM t WHERE z > 1", "2,-2 3,-3", ""},
    };
    for (const auto& each : cases) {
        const NameBinding::Rule rule = NameBinding::ruleOf(type, each.place);
        std::string expected = rule.twoAliases == NameBinding::TwoOutputs::First  ? each.firstRows
                               : rule.twoAliases == NameBinding::TwoOutputs::Last ? each.lastRows
                                                                                  : Refused;
        if (each.isBesideField)
            expected = rule.refusesAliasBesideField ? Refused : each.firstRows;
        EXPECT_EQ(rowsOf(*server, each.sql, each.isOrdered), rule.seesAliases ? expected : Refused) << each.sql;
    }
}

// A qualifier names an item when the server takes them for one name: MariaDB compares the letter case of aliases, as
// its tables are files of a system that does; PostgreSQL folds a bare name to lower case first.
TEST_P(NameBindingOnServers, AQualifierNamesAnItemAsTheServerComparesNames)
{
    const DatabaseType type = GetParam();
    for (const std::string alias : {"t1", "T1"}) {
        for (const std::string qualifier : {"t1", "T1"}) {
            const std::string sql = "SELECT " + qualifier + ".v FROM t AS " + alias;
            const TextNames::TextReading read = TextNames::readNames(qualifier + ".v " + alias, type);
            ASSERT_EQ(read.runs.size(), 2u) << sql;
            const bool names = namesSameSource(type, read.runs[0].parts[0].name, read.runs[1].parts[0].name);
            EXPECT_EQ(rowsOf(*server, sql, false), names ? "1 2 3" : Refused) << sql;
        }
    }
}

// Two items whose names no server of the kind can take for one stand side by side; PostgreSQL and MariaDB refuse two
// of one name, while SQLite takes them as long as a qualifier finds its field in one of them.
TEST_P(NameBindingOnServers, TwoItemsStandSideBySideUnlessTheServerMayTakeTheirNamesForOne)
{
    const DatabaseType type = GetParam();
    const std::string quote = type == DatabaseTypeMariaDB ? "`" : "\"";
    const std::pair<std::string, std::string> pairs[] = {
        {"t1", "T1"}, {"t1", "t1"}, {"t1", "t2"}, {quote + "t1" + quote, quote + "T1" + quote}};
    for (const auto& [first, second] : pairs) {
        const std::string sql = "SELECT " + first + ".v FROM t AS " + first + ", one AS " + second;
        const TextNames::TextReading read = TextNames::readNames(first + " " + second, type);
        ASSERT_EQ(read.runs.size(), 2u) << sql;
        const std::string& one = read.runs[0].parts[0].name;
        const std::string& other = read.runs[1].parts[0].name;
        EXPECT_TRUE(!namesSameSource(type, one, other) || namesMayBeSameSource(type, one, other)) << sql;
        if (!namesMayBeSameSource(type, one, other)) {
            EXPECT_EQ(rowsOf(*server, sql, false), "1 2 3") << sql;
        } else if (namesSameSource(type, one, other) && type != DatabaseTypeSQLite) {
            EXPECT_EQ(rowsOf(*server, sql, false), Refused) << sql;
        }
    }
}

// Two tables of one name from two schemas stand side by side, but the name alone calls neither of them; SQLite and
// MariaDB take it for the one that has the field.
TEST_P(NameBindingOnServers, ATableNameAloneCallsNeitherOfTwoTablesOfThatName)
{
    const DatabaseType type = GetParam();
    server->run(type == DatabaseTypeSQLite       ? "ATTACH ':memory:' AS o"
                : type == DatabaseTypePostgreSQL ? "CREATE SCHEMA o"
                                                 : "CREATE DATABASE o");
    server->run("CREATE TABLE o.t (v INTEGER)");
    server->run("INSERT INTO o.t VALUES (7)");
    EXPECT_EQ(rowsOf(*server, "SELECT o.t.v FROM t, o.t WHERE t.v = 1", false), Refused);
    EXPECT_EQ(rowsOf(*server, "SELECT o.t.v FROM t, o.t WHERE t.id = 1", false),
              type == DatabaseTypePostgreSQL ? Refused : "7");
}

INSTANTIATE_TEST_SUITE_P(, NameBindingOnServers,
                         testing::Values(DatabaseTypeSQLite, DatabaseTypePostgreSQL, DatabaseTypeMariaDB),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
} // namespace QB::Testing
