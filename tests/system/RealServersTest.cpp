// What the builder writes, from text or from edits, must give the right rows on real servers.

#include "controls/QBItemBasedOutlineView.h"
#include "core/tools/ColumnAliases.h"
#include "core/tools/ConditionEdits.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/Searches.h"
#include "core/tools/SortKeyEdits.h"
#include "core/tools/SourceEdits.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/Validation.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/panels/FromEdits.h"
#include "editors/pickers/QBColumnSelectionView.h"
#include "quoting/IdentifierQuoting.h"
#include "support/Catalog.h"
#include "support/Hooks.h"
#include "support/Query.h"
#include "system/Server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace QB::Testing {
namespace {

using Edit = std::function<void(Query&)>;

constexpr auto From = TopLevelQueryComponentElementFrom;
constexpr auto Where = TopLevelQueryComponentElementWhere;
// The servers that a row may be limited to.
constexpr auto SQLite = DatabaseTypeSQLite;
constexpr auto PostgreSQL = DatabaseTypePostgreSQL;
constexpr auto MariaDB = DatabaseTypeMariaDB;

const std::string AwkwardTable = "Order \"de\" `luxe`";
const std::vector<std::string> AwkwardFields{"select", "Größe", "a b", "1st", "current_user"};

struct Case {
    std::string sql;
    std::string rows; ///< with blanks between them; sorted unless the query orders them
    Edit edit = {};
    DatabaseType lackedBy = DatabaseTypeNone;
};

SQLAbstractSourceComponent* table(Query& query, int index)
{
    return Tools::obtainItemSourceComponents<SQLIdentifierSourceComponent>(query.statement().from.root.get()).at(index);
}

void append(Query& query, TopLevelQueryComponentElementEnum element, std::unique_ptr<AbstractQueryComponent> component)
{
    QBComponentsListLayout layout;
    layout.setupLayout(&query.statement(), element);
    layout.addItem(&query.engine, element, nullptr, std::move(component), QBComponentsListLayout::End);
}

Case compared(const std::string& field, CompareOp op, const std::vector<std::string>& values, std::string rows)
{
    return {"SELECT id FROM people", std::move(rows), [=](Query& query) {
                auto comparison = std::make_unique<SQLCompareConditionComponent>(op);
                comparison->left =
                    std::make_unique<SQLConditionValueComponent>(Tools::SQL::makeFieldColumn(table(query, 0), field));
                comparison->right = std::make_unique<SQLConditionValueComponent>();
                for (const std::string& value : values)
                    comparison->right->values.push_back(std::make_unique<SQLAnyExpressionColumnComponent>(value));
                append(query, Where, std::move(comparison));
            }};
}

Case joined(JoinType type, std::string rows, DatabaseType lackedBy = DatabaseTypeNone)
{
    const Edit link = [type](Query& query) {
        Tools::SQL::makeJoinLinkIfNecessary(&query.engine, nullptr, table(query, 1), "k", table(query, 0), "k");
        auto& join = static_cast<SQLJoinSourceNodeComponent&>(*query.statement().from.root->value);
        join.joinType = type;
        join.operatorText = type == JoinTypeCustom ? "JOIN" : "";
    };
    return {"SELECT l.k, r.k FROM l, r", std::move(rows), link, lackedBy};
}

Case limited(int offset, int rowCount, std::string rows)
{
    return {"SELECT id FROM people ORDER BY id DESC", std::move(rows), [=](Query& query) {
                query.statement().limit.offset = offset;
                query.statement().limit.rowCount = rowCount;
            }};
}

void selectAwkwardNames(Query& query)
{
    append(query, From,
           std::make_unique<SQLIdentifierSourceComponent>(NamePath{query.engine.currentSchema()}, AwkwardTable));
    for (const std::string& field : AwkwardFields)
        Tools::SQL::changeItemComponentFieldSelection(&query.engine, nullptr, table(query, 0), field, true);
}

void orderByAwkwardAlias(Query& query)
{
    query.statement().select.columns[0]->alias = "Group by";
    Tools::SQL::renameSourceComponent(&query.engine, nullptr, table(query, 0), {.alias = "my table"});
}

std::vector<Case> cases()
{
    return {
        compared("age", CompareOpEqual, {"30"}, "2"),
        compared("age", CompareOpNotEqual, {"30"}, "1 3 4"),
        compared("age", CompareOpLess, {"30"}, "1"),
        compared("age", CompareOpLessOrEqual, {"30"}, "1 2"),
        compared("age", CompareOpGreater, {"30"}, "3 4"),
        compared("age", CompareOpGreaterOrEqual, {"30"}, "2 3 4"),
        compared("name", CompareOpLike, {"'a_n'"}, "1"),
        compared("name", CompareOpNotLike, {"'a_n'"}, "2 3 4"),
        compared("name", CompareOpContains, {"o'b"}, "2"),
        compared("name", CompareOpContains, {"\\' OR 1=1 -- "}, ""),
        compared("name", CompareOpNotContains, {"n"}, "4"),
        compared("name", CompareOpBeginsWith, {"n"}, "3"),
        compared("name", CompareOpNotBeginsWith, {"n"}, "1 2 4"),
        compared("name", CompareOpEndsWith, {"n"}, "1 2"),
        compared("name", CompareOpNotEndsWith, {"n"}, "3 4"),
        compared("name", CompareOpIsNull, {}, "5"),
        compared("name", CompareOpIsNotNull, {}, "1 2 3 4"),
        compared("name", CompareOpIsEmpty, {}, "4"),
        compared("name", CompareOpIsNotEmpty, {}, "1 2 3"),
        compared("age", CompareOpBetween, {"25 -- from", "40"}, "2 3"),
        compared("age", CompareOpNotBetween, {"25", "40"}, "1 4"),
        compared("age", CompareOpInList, {"20", "50"}, "1 4"),
        compared("age", CompareOpNotInList, {"20", "50"}, "2 3"),
        compared("age", CompareOpCustom, {"% 20 = 0"}, "1 3"),

        joined(JoinTypeInner, "2,2"),
        joined(JoinTypeCustom, "2,2"),
        joined(JoinTypeLeft, "1,- 2,2"),
        joined(JoinTypeRight, "-,3 2,2"),
        joined(JoinTypeFullOuter, "-,3 1,- 2,2", DatabaseTypeMariaDB),
        joined(JoinTypeCross, "1,2 1,3 2,2 2,3"),
        joined(JoinTypeComma, "1,2 1,3 2,2 2,3"),
        {"SELECT k FROM l JOIN r USING (k)", "2"},
        {"SELECT k FROM l NATURAL LEFT JOIN r", "1 2"},
        {"SELECT k FROM l NATURAL JOIN r", "2"},
        {"SELECT p.id, l.k FROM people p LEFT JOIN (l JOIN r ON l.k = r.k) ON l.k = p.id WHERE p.id < 3", "1,- 2,2"},
        {"SELECT p.id, r.k FROM people p, l, r", "1,3 2,2",
         [](Query& query) {
             Tools::SQL::makeJoinLinkIfNecessary(&query.engine, nullptr, table(query, 0), "id", table(query, 1), "k");
             append(query, Where,
                    std::make_unique<SQLConditionValueComponent>(
                        std::make_unique<SQLAnyExpressionColumnComponent>("l.k + r.k = 4")));
         }},

        limited(-1, 2, "5 4"),
        limited(-1, 0, ""),
        limited(1, 2, "4 3"),
        limited(3, -1, "2 1"),
        {"SELECT id FROM people ORDER BY id LIMIT 2 OFFSET 1", "2 3"},

        {"", "1,2,3,4,5", selectAwkwardNames},
        {"SELECT id AS n FROM people WHERE age > 25 ORDER BY n DESC", "4 3 2", orderByAwkwardAlias},

        {"SELECT id FROM people WHERE NOT (age = 20 OR age = 30)", "3 4"},
        {"SELECT /*!40101 SQL_NO_CACHE */ id FROM people WHERE id < 3", "1 2"},
        {"SELECT id FROM people WHERE id IN (SELECT k FROM r)", "2 3"},
        {"SELECT -id AS age FROM people WHERE age > 25 ORDER BY people.age", "-2 -3 -4"},
        {"SELECT DISTINCT q.n FROM (SELECT COUNT(*) AS n FROM l, r GROUP BY l.k HAVING COUNT(*) > 1) q", "2"},
        {"SELECT id FROM people WHERE id = 1 OR id = 2 AND age = 30", "1 2",
         [](Query& query) {
             query.rows(Where).group({1, 2});
         }},
    };
}

std::string nameOf(DatabaseType type)
{
    return type == DatabaseTypeSQLite ? "SQLite" : type == DatabaseTypeMariaDB ? "MariaDB" : "PostgreSQL";
}

struct ListEdit;

class RealServers : public testing::TestWithParam<DatabaseType> {
protected:
    /// Makes each edit and runs the query, or expects Build to warn where the server cannot take it.
    void expectListEdits(const std::vector<ListEdit>& edits);

    static void fill(Server& server)
    {
        const auto quoted = [](const std::string& name) { return Host::formatIdentifier(name, GetParam(), 0); };
        std::string columns;
        for (const std::string& field : AwkwardFields)
            columns += (columns.empty() ? "" : ", ") + quoted(field) + " INTEGER";

        server.run("CREATE TABLE people (id INTEGER, name VARCHAR(20), age INTEGER)");
        server.run("INSERT INTO people VALUES (1, 'ann', 20), (2, 'o''brien', 30), (3, 'nils', 40), (4, '', 50), "
                   "(5, NULL, NULL)");
        server.run("CREATE TABLE l (k INTEGER)");
        server.run("INSERT INTO l VALUES (1), (2)");
        server.run("CREATE TABLE r (k INTEGER)");
        server.run("INSERT INTO r VALUES (2), (3)");
        server.run("CREATE TABLE " + quoted(AwkwardTable) + " (" + columns + ")");
        server.run("INSERT INTO " + quoted(AwkwardTable) + " VALUES (1, 2, 3, 4, 5)");
    }

    /// A server's refusal reads as its message.
    static std::string rowsOf(Server& server, const Query& query)
    {
        std::vector<std::string> rows;
        try {
            rows = server.run(query.engine.buildQuery());
        } catch (const std::runtime_error& error) {
            return std::string("refused: ") + error.what();
        }
        if (query.statement().orderBy.columns.empty())
            std::ranges::sort(rows);
        std::string text;
        for (const std::string& row : rows)
            text += (text.empty() ? "" : " ") + row;
        return text;
    }

    /// Runs each case on a server that holds the common tables and whatever `setup` adds.
    void expectRows(const std::vector<Case>& cases, const std::vector<std::string>& setup = {})
    {
        if (!Server::isInstalled(GetParam())) {
            const std::string why = "the " + nameOf(GetParam()) + " server is not installed";
            ASSERT_FALSE(qEnvironmentVariableIsSet("QB_REQUIRE_SERVERS")) << "Cannot run: " << why << '.';
            GTEST_SKIP() << "Skipped the queries on real servers, as " << why
                         << "; `scripts/setup servers` installs it.";
        }
        Server server(GetParam());
        fill(server);
        for (const std::string& statement : setup)
            server.run(statement);
        Callback::formatIdentifier = Host::formatIdentifier;

        for (const Case& each : cases) {
            if (each.lackedBy == GetParam())
                continue;
            // A case that goes wrong lets the others run.
            Query query(each.sql, GetParam(), server.schema());
            EXPECT_EQ(query.message(), "") << each.sql;
            if (!query.message().empty())
                continue;
            if (each.edit)
                each.edit(query);
            SCOPED_TRACE(query.sql());
            EXPECT_EQ(rowsOf(server, query), each.rows);

            const Query reopened(query.engine.buildQuery(), GetParam(), server.schema());
            EXPECT_EQ(reopened.message(), "");
            if (reopened.message().empty()) {
                EXPECT_EQ(rowsOf(server, reopened), each.rows);
            }
        }
    }

    Hooks hooks;
};

TEST_P(RealServers, GiveTheExpectedRows)
{
    expectRows(cases());
}

// Edits of the select list, GROUP BY and ORDER BY: each gives SQL that the server runs with the rows the panels mean,
// or Build warns.

struct ListEdit {
    std::string sql;
    Edit edit;
    std::string rows;                        ///< as in `Case`; unused where Build warns
    std::vector<DatabaseType> warnedBy = {}; ///< the servers that cannot take what the rows ask for
    DatabaseType onlyOn = DatabaseTypeNone;  ///< for a text that only one server reads
};

void tick(Query& query, int item, const std::string& field, bool select = true)
{
    Tools::SQL::changeItemComponentFieldSelection(&query.engine, nullptr, table(query, item), field, select);
}

void setDistinct(Query& query)
{
    query.engine.modify<ELEMSQLSelectColumnExpr>(
        TopLevelQueryComponentElementSelect, 0,
        [](ELEMSQLSelectColumnExpr* select) { return select->modifier = "DISTINCT", true; }, nullptr);
}

std::unique_ptr<SQLFieldColumnComponent> allFields()
{
    auto star = std::make_unique<SQLFieldColumnComponent>();
    star->isWildcard = true;
    return star;
}

std::vector<ListEdit> listEdits()
{
    const std::vector<DatabaseType> all{SQLite, PostgreSQL, MariaDB};
    constexpr auto Select = TopLevelQueryComponentElementSelect;
    constexpr auto OrderBy = TopLevelQueryComponentElementOrderBy;
    const auto sum = [](Query& query) {
        auto field = Tools::SQL::makeFieldColumn(table(query, 0), "age");
        field->aggregate = "SUM";
        field->alias = "n";
        query.rows(Select).replace(0, std::move(field));
    };
    return {
        // A number in ORDER BY or GROUP BY follows its column, and is marked once the column is gone.
        {"SELECT id, name FROM people WHERE id < 5 ORDER BY 2 DESC", [](Query& q) { q.rows(Select).moveUp(1); },
         "o'brien,2 nils,3 ann,1 ,4"},
        {"SELECT id, name FROM people WHERE id < 5 ORDER BY 2 DESC", [](Query& q) { tick(q, 0, "id", false); },
         "o'brien nils ann "},
        {"SELECT l.k, r.k, COUNT(*) FROM l, r GROUP BY 1, 2", [](Query& q) { tick(q, 0, "k", false); }, "", all},
        // Grouping by the alias of a column that has become an aggregate.
        {"SELECT age AS n, COUNT(*) FROM people GROUP BY n", sum, "", all},
        // A star beside other columns is qualified where the server needs it, or marked where it cannot be.
        {"SELECT * FROM l, r",
         [](Query& q) {
             tick(q, 1, "k");
             q.rows(Select).moveUp(1);
         },
         "2,1,2 2,2,2 3,1,3 3,2,3"},
        {"SELECT l.k, r.k FROM l, r", [](Query& q) { q.rows(Select).insert(1, allFields()); },
         "1,1,2,2 1,1,3,3 2,2,2,2 2,2,3,3"},
        {"SELECT * FROM l JOIN r USING (k)",
         [](Query& q) {
             tick(q, 1, "k");
             q.rows(Select).moveUp(1);
         },
         "2,2",
         {MariaDB}},
        // What DISTINCT and DISTINCT ON ask of ORDER BY.
        {"SELECT DISTINCT ON (p.age) p.age, p.id FROM people p ORDER BY p.age, p.id DESC",
         [](Query& q) { q.rows(OrderBy).moveUp(1); },
         "",
         {PostgreSQL},
         PostgreSQL},
        {"SELECT id FROM people ORDER BY age", setDistinct, "5 1 2 3 4", {PostgreSQL}},
        // A field beside an aggregate without GROUP BY, or one that GROUP BY does not group.
        {"SELECT COUNT(*) FROM people WHERE id = 3", [](Query& q) { tick(q, 0, "name"); }, "1,nils", {PostgreSQL}},
        {"SELECT l.k, r.k FROM l, r",
         [](Query& q) {
             append(q, TopLevelQueryComponentElementGroupBy, Tools::SQL::makeFieldColumn(table(q, 0), "k"));
         },
         "",
         {PostgreSQL},
         PostgreSQL},
    };
}

void RealServers::expectListEdits(const std::vector<ListEdit>& edits)
{
    if (!Server::isInstalled(GetParam())) {
        ASSERT_FALSE(qEnvironmentVariableIsSet("QB_REQUIRE_SERVERS")) << "Cannot run: no " << nameOf(GetParam());
        GTEST_SKIP() << "the " << nameOf(GetParam()) << " server is not installed";
    }
    Server server(GetParam());
    fill(server);
    Callback::formatIdentifier = Host::formatIdentifier;

    for (const ListEdit& each : edits) {
        if (each.onlyOn != DatabaseTypeNone && each.onlyOn != GetParam())
            continue;
        Query query(each.sql, GetParam(), server.schema());
        ASSERT_EQ(query.message(), "") << each.sql;
        each.edit(query);
        SCOPED_TRACE(each.sql + "\nedited: " + query.sql());
        const bool warns = std::ranges::count(each.warnedBy, GetParam()) > 0;
        EXPECT_EQ(Tools::Validation::hasInvalidComponents(&query.engine, nullptr), warns);
        if (warns)
            continue;
        try {
            EXPECT_EQ(rowsOf(server, query), each.rows);
            const Query reopened(query.engine.buildQuery(), GetParam(), server.schema());
            EXPECT_EQ(rowsOf(server, reopened), each.rows);
        } catch (const std::runtime_error& refused) {
            ADD_FAILURE() << refused.what();
        }
    }
}

TEST_P(RealServers, ListEditsKeepTheirMeaningOrWarn)
{
    expectListEdits(listEdits());
}

INSTANTIATE_TEST_SUITE_P(, RealServers,
                         testing::Values(DatabaseTypeSQLite, DatabaseTypePostgreSQL, DatabaseTypeMariaDB),
                         [](const auto& info) { return nameOf(info.param); });

// Conditions that were typed, or given another operator, mean what their rows show.

std::unique_ptr<SQLConditionValueComponent> typedCondition(const std::string& text, bool isNegated = false)
{
    auto condition =
        std::make_unique<SQLConditionValueComponent>(std::make_unique<SQLAnyExpressionColumnComponent>(text));
    condition->isNegated = isNegated;
    return condition;
}

/// As the operator menu of the row does.
Edit choosingOperators(TopLevelQueryComponentElementEnum element, int row, const std::vector<CompareOp>& ops)
{
    return [=](Query& query) {
        for (const CompareOp op : ops) {
            Rows rows = query.rows(element);
            rows.layout.convertItemCondition(
                &query.engine, element, nullptr, rows.layout.layoutItemAt(row),
                [&](ConditionSlot old) { return Tools::SQL::withOperator(std::move(old), op, query.engine); });
        }
    };
}

/// Codes whose characters a pattern would read as wildcards and escapes.
std::vector<std::string> codesTable(DatabaseType type)
{
    const std::string backslash = isMySQLFamily(type) ? "\\\\" : "\\";
    return {"CREATE TABLE codes (id INTEGER, code VARCHAR(20))",
            "INSERT INTO codes VALUES (1, '50%'), (2, '500'), (3, 'a_b'), (4, 'axb'), (5, 'a" + backslash +
                "b'), (6, 'ab'), (7, 'xab'), (8, ' '), (9, '')"};
}

std::vector<Case> conditionCases(DatabaseType type)
{
    const std::string backslash = isMySQLFamily(type) ? "\\\\" : "\\";
    std::vector<Case> cases{
        // The typed condition comes first, joined to the next one by AND.
        {"SELECT id FROM people WHERE id > 2", "4",
         [](Query& query) { query.rows(Where).insert(0, typedCondition("age = 30 OR age = 50")); }},
        {"SELECT id FROM people WHERE id > 2", "3",
         [](Query& query) { query.rows(Where).insert(0, typedCondition("age = 30 OR age = 50", true)); }},
        // So does a comparison by the custom operator: age % 20 = 0 OR age = 30, and then id > 2.
        {"SELECT id FROM people WHERE id > 2", "3",
         [](Query& query) {
             auto comparison = std::make_unique<SQLCompareConditionComponent>(CompareOpCustom);
             comparison->left =
                 std::make_unique<SQLConditionValueComponent>(Tools::SQL::makeFieldColumn(table(query, 0), "age"));
             comparison->right = typedCondition("% 20 = 0 OR age = 30");
             query.rows(Where).insert(0, std::move(comparison));
         }},
        // The operands are typed: (age = 30) = (FALSE OR id = 4).
        {"SELECT id FROM people", "1 3",
         [](Query& query) {
             auto comparison = std::make_unique<SQLCompareConditionComponent>(CompareOpEqual);
             comparison->left = typedCondition("age = 30");
             comparison->right = typedCondition("FALSE OR id = 4");
             append(query, Where, std::move(comparison));
         }},
        // [Custom] keeps the condition as its text, and another operator takes its operands back.
        {"SELECT id FROM people WHERE id > 1 AND age = 30", "2", choosingOperators(Where, 1, {CompareOpCustom})},
        {"SELECT id FROM people WHERE id > 1 AND age = 30", "3 4",
         choosingOperators(Where, 1, {CompareOpCustom, CompareOpGreater})},
        {"SELECT l.k FROM l, r GROUP BY l.k HAVING COUNT(*) = 1", "",
         choosingOperators(TopLevelQueryComponentElementHaving, 0, {CompareOpCustom})},
        {"SELECT l.k FROM l, r GROUP BY l.k HAVING COUNT(*) = 1", "1 2",
         choosingOperators(TopLevelQueryComponentElementHaving, 0, {CompareOpCustom, CompareOpGreaterOrEqual})},
        // The words take the text literally.
        {"SELECT id FROM codes WHERE code = '50%'", "1", choosingOperators(Where, 0, {CompareOpContains})},
        {"SELECT id FROM codes WHERE code = 'a_b'", "3", choosingOperators(Where, 0, {CompareOpBeginsWith})},
        {"SELECT id FROM codes WHERE code = 'a" + backslash + "b'", "5",
         choosingOperators(Where, 0, {CompareOpEndsWith})},
        {"SELECT id FROM codes WHERE code = 'a_b'", "1 2 4 5 6 7 8 9",
         choosingOperators(Where, 0, {CompareOpNotContains})},
        // A blank is no empty text, though some servers compare texts as if padded with blanks.
        {"SELECT id FROM codes WHERE code = 'a_b'", "9", choosingOperators(Where, 0, {CompareOpIsEmpty})},
        {"SELECT id FROM codes WHERE code = 'a_b'", "1 2 3 4 5 6 7 8",
         choosingOperators(Where, 0, {CompareOpIsNotEmpty})},
    };
    if (type == DatabaseTypePostgreSQL) {
        cases.push_back(
            {"SELECT id FROM people WHERE name = E'o\\'brien'", "2", choosingOperators(Where, 0, {CompareOpContains})});
        cases.push_back({"SELECT id FROM people WHERE name = U&'\\0061nn'", "1",
                         choosingOperators(Where, 0, {CompareOpBeginsWith})});
    }
    return cases;
}

TEST_P(RealServers, ConditionsKeepTheirMeaning)
{
    expectRows(conditionCases(GetParam()), codesTable(GetParam()));
}

} // namespace
} // namespace QB::Testing

// Names follow renames and removals, wherever they stand; where they cannot, Build warns.
namespace QB::Testing {
namespace {

struct NameCase {
    std::string sql;
    Edit edit;
    std::string rows;                    ///< after the edit, as in `Case`
    bool warns = false;                  ///< Build warns instead, and the rows are not asked for
    std::vector<DatabaseType> only = {}; ///< the servers whose dialect it needs; every one when empty
};

SQLAbstractSourceComponent* itemCalled(Query& query, const std::string& name)
{
    for (SQLAbstractSourceComponent* source : flattenSourceNodeTree(query.statement().from.root.get())) {
        const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(source);
        if (source->alias == name || (source->alias.empty() && table && table->name == name))
            return source;
    }
    throw std::runtime_error("No item " + name);
}

Edit renamed(const std::string& item, Tools::SQL::SourceRenaming renaming)
{
    return [=](Query& query) {
        Tools::SQL::renameSourceComponent(&query.engine, nullptr, itemCalled(query, item), renaming);
    };
}

Edit aliased(int column, const std::string& alias)
{
    return [=](Query& query) {
        Tools::SQL::renameColumnAlias(&query.engine, nullptr, query.statement().select.columns.at(column).get(), alias);
    };
}

std::vector<NameCase> nameCases()
{
    const std::string bracketed = "SELECT p.id, l.k FROM people AS p LEFT JOIN (l JOIN r ON l.k = r.k) ON l.k = p.id";
    const Edit dotted = renamed("l", {.alias = "l.k"});
    return {
        // An alias or a table's name is followed into every text.
        {"SELECT p.id, p.age * 2 FROM people AS p WHERE p.age + 0 > 25 AND coalesce(p.name, '') <> ''",
         renamed("p", {.alias = "q"}), "2,60 3,80"},
        {"SELECT l.k + 0 FROM l", renamed("l", {.name = "r"}), "2 3"},
        {"SELECT l.k FROM l WHERE EXISTS (SELECT 1 FROM r WHERE r.k = l.k)", renamed("l", {.alias = "m"}), "2"},
        {"SELECT l.k FROM l WHERE EXISTS (SELECT 1 FROM l AS x WHERE x.k < l.k)", renamed("l", {.alias = "r1"}), "2"},
        {"SELECT l.k FROM l JOIN r ON CAST(l.k AS CHAR(3)) = CAST(r.k AS CHAR(3))", renamed("l", {.alias = "x"}), "2"},
        {"SELECT o.id FROM people AS o ORDER BY o.age DESC NULLS LAST",
         renamed("o", {.alias = "r1"}),
         "4 3 2 1 5",
         false,
         {PostgreSQL}},
        {"SELECT DISTINCT ON (o.age > 25) o.id FROM people AS o ORDER BY o.age > 25, o.id",
         renamed("o", {.alias = "r1"}),
         "1 2 5",
         false,
         {PostgreSQL}},
        // A removal marks the texts that name the removed item.
        {"SELECT l.k, r.k * 2 FROM l, r WHERE r.k + 1 > 0", [](Query& query) { query.rows(From).remove({2}); }, "",
         true},

        // A name that would merge two items is refused, and the query stays as it was.
        {"SELECT l.k FROM l INNER JOIN r AS o ON l.k = o.k", renamed("o", {.alias = "l"}), "2"},
        {"SELECT l.k FROM l INNER JOIN r AS o ON l.k = o.k",
         renamed("o", {.alias = "L"}),
         "2",
         false,
         {DatabaseTypeSQLite}},
        {"SELECT a.k FROM l AS a, l AS b WHERE a.k < b.k",
         [](Query& query) {
             Tools::SQL::renameSourceComponent(&query.engine, nullptr, itemCalled(query, "a"), {.alias = ""});
             Tools::SQL::renameSourceComponent(&query.engine, nullptr, itemCalled(query, "b"), {.alias = ""});
         },
         "1"},

        // A field of a subquery whose column has gone is marked.
        {"SELECT q.y FROM people INNER JOIN (SELECT 1 AS y) AS q ON people.id = q.y",
         [](Query& query) {
             auto& subquery = dynamic_cast<SQLSubquerySourceComponent&>(*itemCalled(query, "q"));
             FromEdits::setSubqueryText(query.engine, nullptr, subquery, "SELECT 1 AS w");
         },
         "", true},

        // A column's alias is followed where the server reads it, and one that would change a kept text is refused.
        {"SELECT l.k, COUNT(*) AS c FROM l, r GROUP BY l.k HAVING c > 1",
         aliased(1, "n"),
         "1,2 2,2",
         false,
         {DatabaseTypeSQLite, DatabaseTypeMariaDB}},
        {"SELECT p.id AS age FROM people AS p ORDER BY age DESC NULLS LAST",
         aliased(0, "k"),
         "5 4 3 2 1",
         false,
         {PostgreSQL}},
        {"SELECT p.id FROM people AS p ORDER BY age DESC NULLS LAST",
         aliased(0, "age"),
         "4 3 2 1 5",
         false,
         {PostgreSQL}},
        // SQLite reads a bracket that holds a join as a FROM of its own, unless it comes first without an alias, and
        // finds no name with a dot in it from outside.
        {bracketed, dotted, "", true, {SQLite}},
        {bracketed, dotted, "1,- 2,2 3,- 4,- 5,-", false, {PostgreSQL, MariaDB}},
        {"SELECT p.id, r.k FROM people AS p LEFT JOIN (l JOIN r ON l.k = r.k) ON r.k = p.id", dotted,
         "1,- 2,2 3,- 4,- 5,-"},
        {"SELECT l.k, p.id FROM (l JOIN r ON l.k = r.k) JOIN people AS p ON p.id = r.k", dotted, "2,2"},
        {"SELECT p.id FROM people AS p LEFT JOIN (l JOIN r ON l.k = r.k) ON r.k = p.id WHERE coalesce(l.k, 9) < 3",
         dotted,
         "",
         true,
         {SQLite}},
        {"SELECT p.id FROM people AS p LEFT JOIN (l JOIN r ON l.k = r.k) ON r.k = p.id WHERE coalesce(l.k, 9) < 3",
         dotted,
         "2",
         false,
         {PostgreSQL, MariaDB}},
        // GROUP BY takes a name for a column before an alias.
        {"SELECT MIN(g.x) AS y, COUNT(*) FROM g GROUP BY y", aliased(0, "k"), "1,2 3,1 4,1"},
    };
}

class RealServerNames : public RealServers {
protected:
    /// Runs each case on a server that holds the common tables and whatever `setup` adds, for a host that lists them
    /// all, and tells the fields of the tables in `known`, whose schema is the server's.
    void expectNames(const std::vector<NameCase>& cases, const std::vector<std::string>& setup,
                     std::vector<Catalog::Table> known)
    {
        if (!Server::isInstalled(GetParam())) {
            ASSERT_FALSE(qEnvironmentVariableIsSet("QB_REQUIRE_SERVERS")) << "Cannot run: no " << nameOf(GetParam());
            GTEST_SKIP() << "Skipped the names on real servers, as the " << nameOf(GetParam()) << " server is missing.";
        }
        Server server(GetParam());
        fill(server);
        for (const std::string& statement : setup)
            server.run(statement);
        Callback::formatIdentifier = Host::formatIdentifier;
        for (Catalog::Table& table : known)
            table.schema = server.schema();
        Catalog catalog{.tables = known};
        for (const std::string table : {"people", "l", "r", AwkwardTable.c_str()}) {
            if (std::ranges::find(known, table, &Catalog::Table::name) == known.end())
                catalog.tables.push_back({server.schema(), table, {}});
        }

        for (const NameCase& each : cases) {
            if (!each.only.empty() && std::ranges::find(each.only, GetParam()) == each.only.end())
                continue;
            Query query(each.sql, GetParam(), server.schema());
            ASSERT_EQ(query.message(), "") << each.sql;
            catalog.serve(query.engine);
            query.engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{server.schema()}, false);
            for (const Catalog::Table& table : known)
                query.engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{table.schema, table.name}, false);
            query.engine.refreshRequestedIdentifierCandidateChildren(false);

            if (each.edit)
                each.edit(query);
            SCOPED_TRACE(each.sql + " -> " + query.sql());
            EXPECT_EQ(Tools::Validation::hasInvalidComponents(&query.engine, nullptr), each.warns);
            if (each.warns)
                continue;
            try {
                EXPECT_EQ(rowsOf(server, query), each.rows);
            } catch (const std::runtime_error& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }
};

TEST_P(RealServerNames, NamesFollowRenamesAndRemovals)
{
    // The builder knows the fields of g, as a host would tell it.
    expectNames(nameCases(),
                {"CREATE TABLE g (x INTEGER, y INTEGER)", "INSERT INTO g VALUES (1, 1), (2, 1), (3, 2), (4, 3)"},
                {{"", "g", {"x", "y"}}});
}

INSTANTIATE_TEST_SUITE_P(, RealServerNames,
                         testing::Values(DatabaseTypeSQLite, DatabaseTypePostgreSQL, DatabaseTypeMariaDB),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
} // namespace QB::Testing

// Two items never go by one name, and a name is never given to what the query calls something else by it.
namespace QB::Testing {
namespace {

/// The item takes the table from the object tree, as a drop on the diagram or a double click does.
Edit addedFromTree(const std::string& table, const std::string& subquery = {})
{
    return [=](Query& query) {
        if (!subquery.empty()) {
            auto& inner = dynamic_cast<SQLSubquerySourceComponent&>(*itemCalled(query, subquery));
            query.engine.pushNewLayerTopLevelQueryComponent(inner.statement.get(), subquery);
        }
        const auto candidate = Tools::Identifier::findTargetIdentifierCandidate(
            NamePath{query.engine.currentSchema(), table}, &query.engine);
        ASSERT_TRUE(candidate.candidate) << table;
        Tools::Identifier::addIdentifierComponentToExpression(&query.engine, nullptr, candidate.candidate);
    };
}

std::vector<NameCase> itemNameCases()
{
    return {
        // A table that is in FROM already comes in again under a name of its own.
        {"SELECT r.k FROM l, r", addedFromTree("l"), "2 2 2 2 3 3 3 3"},
        {"SELECT l2.k FROM l AS l2", addedFromTree("l"), "1 1 2 2"},
        // Typed so, two items of one name are marked, where the server refuses them.
        {"SELECT r.k FROM l, r, l", {}, "", true, {PostgreSQL, MariaDB}},
        {"SELECT o.k FROM l AS o, r AS o", {}, "", true, {PostgreSQL, MariaDB}},
        // A field of a removed item keeps its mark: another item is not given its name.
        {"SELECT q.id, p.name FROM (SELECT 1 AS id) AS q, people AS p WHERE p.id = 1",
         [](Query& query) {
             query.rows(From).remove({0});
             renamed("p", {.alias = "q"})(query);
         },
         "", true},
        // A bare name that a new item has too is qualified by the item that it named.
        {"SELECT s.w FROM (SELECT l.k AS w FROM l WHERE k > 0) AS s", addedFromTree("r", "s"), "1 1 2 2"},
        // A table that the host does not list.
        {"SELECT gone.k FROM gone", {}, "", true},
    };
}

TEST_P(RealServerNames, ItemsKeepNamesOfTheirOwn)
{
    expectNames(itemNameCases(), {}, {{"", "l", {"k"}}, {"", "r", {"k"}}, {"", "people", {"id", "name", "age"}}});
}

// A field beside GROUP BY, an aggregate or HAVING, or in HAVING, runs where the server takes it and is marked where it
// does not. PostgreSQL takes the other fields of a table whose whole primary key is grouped, as the host tells it.
std::vector<NameCase> groupingCases()
{
    return {
        {"SELECT k.id FROM keyed AS k GROUP BY k.id", [](Query& query) { tick(query, 0, "name"); }, "1,a 2,b 3,c"},
        {"SELECT k.*, COUNT(*) FROM keyed AS k GROUP BY k.id", {}, "1,a,1,1 2,b,1,1 3,c,2,1"},
        {"SELECT p.v FROM pair AS p GROUP BY p.a, p.b", {}, "5 6"},
        {"SELECT k.n FROM keyed AS k GROUP BY k.n",
         [](Query& query) { tick(query, 0, "name"); },
         "",
         true,
         {PostgreSQL}},
        {"SELECT p.v FROM pair AS p GROUP BY p.a", {}, "", true, {PostgreSQL}},
        {"SELECT v.name FROM keyed_view AS v GROUP BY v.id", {}, "", true, {PostgreSQL}},
        {"SELECT s.name FROM (SELECT k.id, k.name FROM keyed AS k) AS s GROUP BY s.id", {}, "", true, {PostgreSQL}},
        // A typed entry groups what it lists, and an expression groups none of the fields in it.
        {"SELECT k.n FROM keyed AS k GROUP BY k.n + 0", {}, "", true, {PostgreSQL}},
        {"SELECT k.n, COUNT(*) FROM keyed AS k GROUP BY ROLLUP (k.n)", {}, "-,3 1,2 2,1", false, {PostgreSQL}},
        {"SELECT k.name FROM keyed AS k HAVING COUNT(*) > 1", {}, "", true, {PostgreSQL}},
        // So does a field of HAVING, which MariaDB takes only from GROUP BY or the select list.
        {"SELECT k.id FROM keyed AS k GROUP BY k.id HAVING k.name > 'a'", {}, "2 3", false, {SQLite, PostgreSQL}},
        {"SELECT k.id FROM keyed AS k GROUP BY k.id HAVING k.name > 'a'", {}, "", true, {MariaDB}},
        {"SELECT k.id, k.name FROM keyed AS k GROUP BY k.id HAVING k.name > 'a'", {}, "2,b 3,c"},
        {"SELECT k.n FROM keyed AS k GROUP BY k.n HAVING k.name > 'a'", {}, "", true, {PostgreSQL, MariaDB}},
    };
}

TEST_P(RealServerNames, FieldsBesideGroupingAreMarkedWhereTheServerRefusesThem)
{
    expectNames(groupingCases(),
                {"CREATE TABLE keyed (id INTEGER PRIMARY KEY, name VARCHAR(9), n INTEGER)",
                 "INSERT INTO keyed VALUES (1, 'a', 1), (2, 'b', 1), (3, 'c', 2)",
                 "CREATE TABLE pair (a INTEGER, b INTEGER, v INTEGER, PRIMARY KEY (a, b))",
                 "INSERT INTO pair VALUES (1, 1, 5), (1, 2, 6)",
                 "CREATE VIEW keyed_view AS SELECT id, name, n FROM keyed"},
                {{"", "keyed", {"id", "name", "n"}, IdentifierTypeTable, {"id"}},
                 {"", "pair", {"a", "b", "v"}, IdentifierTypeTable, {"a", "b"}},
                 {"", "keyed_view", {"id", "name", "n"}, IdentifierTypeView}});
}

// The edits of FROM and its joins. After each, the SQL gives the rows that the window shows, or a row of FROM is marked
// and Build warns, since the join is not complete yet.

struct FromCase {
    std::string sql;
    Edit edit;
    std::string rows; ///< as in `Case`; none are asked for when the edit leaves a mark
    bool marked = false;
    std::function<void(Query&, Hooks&)> check = {}; ///< what else the window shows
    std::set<DatabaseType> servers = {DatabaseTypeSQLite, DatabaseTypePostgreSQL, DatabaseTypeMariaDB};
};

SQLJoinSourceNodeComponent& firstJoin(Query& query)
{
    return *Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(query.statement().from.root.get()).at(0);
}

/// "+" on the last row, a join type picked and then the table.
Edit addJoined(JoinType type, const std::string& name)
{
    return [=](Query& query) {
        QBComponentsListLayout layout;
        layout.setupLayout(&query.statement(), From);
        layout.addItem(&query.engine, From, nullptr,
                       std::make_unique<SQLIdentifierSourceComponent>(NamePath{query.engine.currentSchema()}, name),
                       layout.rowCount() - 1, std::make_unique<SQLJoinSourceNodeComponent>(type));
    };
}

Edit pickJoinType(JoinType type, std::string text = {})
{
    return [=](Query& query) {
        Tools::SQL::setJoinType(&query.engine, nullptr, firstJoin(query), Tools::SQL::JoinChoice::of(type, text));
    };
}

Edit editSubquerySQL(std::string text)
{
    return [=](Query& query) {
        auto* subquery =
            Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(query.statement().from.root.get()).at(0);
        FromEdits::setSubqueryText(query.engine, nullptr, *subquery, text);
    };
}

void showsNatural(Query& query, Hooks&)
{
    EXPECT_TRUE(ComponentTexts::typeOf(firstJoin(query)).startsWith("NATURAL"));
}

void comparesNothing(Query& query, Hooks&)
{
    EXPECT_FALSE(firstJoin(query).hasConditions());
}

void refuses(Query&, Hooks& hooks)
{
    EXPECT_EQ(hooks.errors.size(), 1u);
    hooks.errors.clear();
}

std::vector<FromCase> fromCases()
{
    const std::string chain = "SELECT o.id FROM orders o INNER JOIN customers c ON o.customer_id = c.id INNER JOIN "
                              "employees e ON o.employee_id = e.id";
    const std::string middle = "SELECT o.id FROM orders o INNER JOIN customers c ON o.customer_id = c.id INNER JOIN "
                               "suppliers s ON c.city = s.city";
    const std::string natural = "SELECT c.id, s.sid FROM customers AS c NATURAL LEFT JOIN suppliers AS s";
    const std::string hinted = " ON c.id = o.customer_id ORDER BY o.id";
    const Edit renameHinted = [](Query& query) {
        auto* hint =
            Tools::obtainItemSourceComponents<SQLAnyExpressionSourceComponent>(query.statement().from.root.get()).at(0);
        Tools::SQL::renameSourceComponent(&query.engine, nullptr, hint, {.alias = "ord"});
    };
    return {
        // A new outer join waits for its condition rather than match by name.
        {"SELECT orders.id FROM orders", addJoined(JoinTypeLeft, "categories"), "", true},
        {"SELECT orders.id FROM orders", addJoined(JoinTypeRight, "categories"), "", true},
        {"SELECT orders.id FROM orders",
         addJoined(JoinTypeFullOuter, "categories"),
         "",
         true,
         {},
         {DatabaseTypeSQLite, DatabaseTypePostgreSQL}},
        // So does one whose last ON condition is deleted.
        {"SELECT o.id, c.id FROM orders o LEFT JOIN customers c ON o.customer_id = c.id",
         [](Query& query) { Rows(query.engine, &firstJoin(query)).remove({0}); }, "", true},
        // NATURAL shows on the row that was read, and another type picked for it waits for its condition.
        {natural, {}, "1,7 2,- 3,7", false, showsNatural},
        {natural, pickJoinType(JoinTypeInner), "", true},
        // Removing the middle table and deleting the link leave the same join: one that waits for its condition.
        {middle, [](Query& query) { query.rows(From).remove({2}); }, "", true},
        {middle,
         [](Query& query) {
             auto* comparison = Rows(query.engine, &firstJoin(query)).at<SQLCompareConditionComponent>(0);
             Tools::SQL::removeJoins(&query.engine, nullptr, {{&firstJoin(query), comparison}});
         },
         "", true},
        // A link from "*" joins without half a comparison.
        {"SELECT o.id, e.id FROM orders o, employees e",
         [](Query& query) {
             Tools::SQL::makeJoinLinkIfNecessary(&query.engine, nullptr, table(query, 0), "", table(query, 1), "id");
         },
         "", true, comparesNothing},
        {"SELECT o.id, e.id FROM orders o, employees e",
         [](Query& query) {
             Tools::SQL::makeJoinLinkIfNecessary(&query.engine, nullptr, table(query, 0), "", table(query, 1), "");
         },
         "", true, comparesNothing},
        // A join typed NATURAL keeps its ON, but does not write it.
        {"SELECT c.id, s.sid FROM customers c INNER JOIN suppliers s ON c.id < s.sid",
         pickJoinType(JoinTypeCustom, "NATURAL JOIN"), "1,7 3,7"},
        // A text that no subquery can hold is refused, and the subquery stays.
        {"SELECT q.y FROM (SELECT 1 AS y) AS q", editSubquerySQL("SELECT 1 AS y UNION SELECT 2"), "1", false, refuses},
        {"SELECT q.y FROM (SELECT 1 AS y) AS q", editSubquerySQL("SELEC 1 AS y"), "1", false, refuses},
        // A bracket emptied of its only table.
        {"SELECT o.id FROM orders o, (customers c)", [](Query& query) { query.rows(From).remove({3}); }, "", true},
        // An ON that a bracket cuts off from a table it names.
        {chain,
         [](Query& query) {
             query.rows(From).group({2, 4});
         },
         "", true},
        // A table with a hint is known by the alias inside its text, and takes no other.
        {"SELECT c.id, o.id FROM customers c INNER JOIN orders AS o USE INDEX (ix)" + hinted,
         {},
         "1,10 1,11 2,12",
         false,
         {},
         {DatabaseTypeMariaDB}},
        {"SELECT c.id, o.id FROM customers c INNER JOIN orders AS o USE INDEX (ix)" + hinted,
         renameHinted,
         "1,10 1,11 2,12",
         false,
         {},
         {DatabaseTypeMariaDB}},
        {"SELECT c.id, o.id FROM customers c INNER JOIN orders AS o INDEXED BY ix" + hinted,
         {},
         "1,10 1,11 2,12",
         false,
         {},
         {DatabaseTypeSQLite}},
        {"SELECT c.id, o.id FROM customers c INNER JOIN orders AS o INDEXED BY ix" + hinted,
         renameHinted,
         "1,10 1,11 2,12",
         false,
         {},
         {DatabaseTypeSQLite}},
    };
}

using RowsOf = std::string (*)(Server&, const Query&);

/// Runs each case on a server that holds the tables of the FROM cases and whatever `setup` adds.
void expectFromCases(const std::vector<FromCase>& cases, DatabaseType type, Hooks& hooks, RowsOf rowsOf,
                     const std::vector<std::string>& setup = {})
{
    if (!Server::isInstalled(type)) {
        ASSERT_FALSE(qEnvironmentVariableIsSet("QB_REQUIRE_SERVERS")) << "Cannot run: no " << nameOf(type);
        GTEST_SKIP() << "The " << nameOf(type) << " server is not installed.";
    }
    Server server(type);
    server.run("CREATE TABLE customers (id INTEGER, city VARCHAR(10))");
    server.run("INSERT INTO customers VALUES (1, 'oslo'), (2, 'rome'), (3, 'oslo')");
    server.run("CREATE TABLE suppliers (sid INTEGER, city VARCHAR(10))");
    server.run("INSERT INTO suppliers VALUES (7, 'oslo'), (8, 'paris')");
    server.run("CREATE TABLE orders (id INTEGER, customer_id INTEGER, employee_id INTEGER)");
    server.run("INSERT INTO orders VALUES (10, 1, 1), (11, 1, 2), (12, 2, 9)");
    server.run("CREATE INDEX ix ON orders (customer_id)");
    server.run("CREATE TABLE employees (id INTEGER)");
    server.run("INSERT INTO employees VALUES (1), (2)");
    server.run("CREATE TABLE categories (id INTEGER)");
    server.run("INSERT INTO categories VALUES (1), (5)");
    for (const std::string& statement : setup)
        server.run(statement);
    Callback::formatIdentifier = Host::formatIdentifier;

    for (std::size_t row = 0; row < cases.size(); ++row) {
        const FromCase& each = cases[row];
        if (!each.servers.contains(type))
            continue;
        Query query(each.sql, type, server.schema());
        ASSERT_EQ(query.message(), "") << each.sql;
        if (each.edit)
            each.edit(query);
        SCOPED_TRACE("row " + std::to_string(row) + ": " + each.sql + " -> " + query.sql());
        EXPECT_EQ(Tools::Validation::hasInvalidComponents(&query.engine, nullptr), each.marked);
        if (each.check)
            each.check(query, hooks);
        try {
            if (!each.marked) {
                EXPECT_EQ(rowsOf(server, query), each.rows);
            }
        } catch (const std::runtime_error& refusal) {
            ADD_FAILURE() << refusal.what();
        }
    }
}

/// A star of the first table, of schema o, and the table of the same name in the server's schema beside it.
Edit starBesideNamesake(const Edit& addNamesake)
{
    return [=](Query& query) {
        query.rows(TopLevelQueryComponentElementSelect).replace(0, Tools::SQL::makeFieldColumn(table(query, 0), ""));
        addNamesake(query);
    };
}

std::vector<NameCase> namesakeCases()
{
    const Edit typed = addJoined(JoinTypeComma, "l");
    return {
        // SQLite takes no schema before a star, and takes the table's name alone for both tables.
        {"SELECT o.l.k FROM o.l", starBesideNamesake(typed), "", true, {DatabaseTypeSQLite}},
        {"SELECT o.l.k FROM o.l",
         starBesideNamesake(typed),
         "5 5",
         false,
         {DatabaseTypePostgreSQL, DatabaseTypeMariaDB}},
        // From the tree the table comes in under a name of its own there.
        {"SELECT o.l.k FROM o.l", starBesideNamesake(addedFromTree("l")), "5 5"},
    };
}

/// A schema o that holds a table l of its own.
std::vector<std::string> namesakeSetup(DatabaseType type)
{
    const std::string schema = type == DatabaseTypeSQLite       ? "ATTACH ':memory:' AS o"
                               : type == DatabaseTypePostgreSQL ? "CREATE SCHEMA o"
                                                                : "CREATE DATABASE o";
    return {schema, "CREATE TABLE o.l (k INTEGER)", "INSERT INTO o.l VALUES (5)"};
}

TEST_P(RealServerNames, AStarNamesOneOfTwoTablesOfOneName)
{
    expectNames(namesakeCases(), namesakeSetup(GetParam()), {});
}

// The columns of a select list that a server takes only once, and DISTINCT over a select list that is still empty.

/// Opens the first subquery of FROM, as a double click on its item does, with the fields of l and r known to the
/// builder, as a host would tell them.
void openSubquery(Query& query)
{
    static std::map<std::string, Catalog> catalogs; // they outlive the engines that read them
    const std::string schema = query.engine.currentSchema();
    const Catalog& catalog =
        catalogs.try_emplace(schema, Catalog{.tables = {{schema, "l", {"k"}}, {schema, "r", {"k"}}}}).first->second;
    catalog.serve(query.engine);
    for (const NamePath& path : {NamePath{schema}, NamePath{schema, "l"}, NamePath{schema, "r"}})
        query.engine.addRefreshIdentifierCandidateChildrenRequest(path, false);
    query.engine.refreshRequestedIdentifierCandidateChildren(false);

    auto* subquery =
        Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(query.statement().from.root.get()).at(0);
    query.engine.pushNewLayerTopLevelQueryComponent(subquery->statement.get(), subquery->alias);
}

/// Unticks the fields of the first table and removes it, as a user who clears FROM with the mouse does.
void emptyFrom(Query& query)
{
    tick(query, 0, "k", false);
    query.rows(From).remove({0});
}

std::vector<ListEdit> selectListEdits()
{
    return {
        // A subquery of FROM gives its columns a name each, and MariaDB takes no name twice.
        {"SELECT * FROM (SELECT l.k FROM l, r) AS q",
         [](Query& q) {
             openSubquery(q);
             tick(q, 1, "k");
         },
         "1,2 1,3 2,2 2,3",
         {MariaDB}},
        {"SELECT * FROM (SELECT l.k AS n, r.k FROM l, r) AS q",
         [](Query& q) {
             openSubquery(q);
             tick(q, 0, "");
         },
         "1,2,1 1,3,1 2,2,2 2,3,2",
         {MariaDB}},
        {"SELECT * FROM (SELECT l.k FROM l, r) AS q",
         [](Query& q) {
             openSubquery(q);
             tick(q, 0, "k", false);
         },
         "1,2 1,3 2,2 2,3",
         {MariaDB}},
        // The query around it cannot name a column of such a name: PostgreSQL finds it ambiguous, SQLite takes the
        // first.
        {"SELECT q.k FROM (SELECT l.k FROM l, r) AS q",
         [](Query& q) {
             openSubquery(q);
             tick(q, 1, "k");
         },
         "",
         {DatabaseTypeSQLite, PostgreSQL, MariaDB}},
        // Emptying the select list leaves a star, but not one that tells rows apart.
        {"SELECT DISTINCT l.k FROM l, r",
         [](Query& q) { tick(q, 0, "k", false); },
         "",
         {DatabaseTypeSQLite, PostgreSQL, MariaDB}},
        // Nor one over no table, in the query or in a subquery; a column that needs no table stays as it is.
        {"SELECT l.k FROM l", emptyFrom, "", {DatabaseTypeSQLite, PostgreSQL, MariaDB}},
        {"SELECT * FROM (SELECT l.k FROM l) AS q",
         [](Query& q) {
             openSubquery(q);
             emptyFrom(q);
         },
         "",
         {DatabaseTypeSQLite, PostgreSQL, MariaDB}},
        {"SELECT 1 + 2 AS n, l.k FROM l", emptyFrom, "3"},
    };
}

TEST_P(RealServers, SelectListColumnsAreTakenAsTheyStand)
{
    expectListEdits(selectListEdits());
}

TEST_P(RealServers, KeepWhatFromAndItsJoinsMean)
{
    expectFromCases(fromCases(), GetParam(), hooks, rowsOf);
}

} // namespace
} // namespace QB::Testing

// What a removal, a typed join text or a subquery leaves in FROM is taken by the server as the rows show it, or marked.

namespace QB::Testing {
namespace {

/// As "Clear and Convert to USING Clause", or to ON Clause, does.
void convertToUsing(Query& query, bool toUsing = true)
{
    query.engine.modify(
        From, 0,
        [&](ELEMAbstractTopLevelQueryExpr*) {
            firstJoin(query).usingMode = toUsing;
            firstJoin(query).conditions.reset();
            return true;
        },
        nullptr);
}

/// As the diagram does, which lists the fields of the subquery that the host tells it of.
void showSubqueryFields(Query& query)
{
    const std::string schema = query.engine.currentSchema();
    static Catalog catalog; // outlives each engine that it serves
    catalog = {.tables = {{schema, "orders", {"id", "customer_id", "employee_id"}},
                          {schema, "customers", {"id", "city"}},
                          {schema, "employees", {"id"}}}};
    catalog.serve(query.engine);
    query.engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{schema}, false);
    for (const Catalog::Table& each : catalog.tables)
        query.engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{schema, each.name}, false);
    query.engine.refreshRequestedIdentifierCandidateChildren(false);
    auto* subquery =
        Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(query.statement().from.root.get()).at(0);
    Tools::obtainAndFetchSubqueryFieldList(&query.engine, subquery, {});
}

std::vector<FromCase> fromEditCases()
{
    const std::string bracketed = "SELECT c.id, o.id FROM customers c LEFT JOIN (orders o INNER JOIN employees e ON "
                                  "o.employee_id = e.id) ON o.customer_id = c.id";
    const Edit removeEmployees = [](Query& query) {
        const std::string shape = query.rows(From).shape();
        query.rows(From).remove({static_cast<int>(shape.rfind('x'))});
    };
    const Edit unlinkBracket = [](Query& query) {
        auto* inner =
            Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(query.statement().from.root.get()).at(1);
        Tools::SQL::removeJoins(&query.engine, nullptr, {{inner, nullptr}});
    };
    const std::string cityJoin = "SELECT c.id, s.sid FROM customers c INNER JOIN suppliers s ON c.city = s.city";
    const std::string twins = "SELECT q.id FROM (SELECT o.*, o.id FROM orders o) AS q";
    const std::string usingId = "SELECT e.id FROM (SELECT c.id FROM customers c) AS q JOIN employees e USING (id)";
    const auto twoIds = [](const std::string& field) {
        return "SELECT q." + field +
               " FROM (SELECT * FROM customers c INNER JOIN employees e USING (id), employees e2) AS q";
    };
    const std::string typedJoin = "SELECT o.id, c.id FROM orders o JOIN customers c ON o.customer_id = c.id";
    const Edit removeCondition = [](Query& query) { Rows(query.engine, &firstJoin(query)).remove({0}); };
    const Edit typeLeftJoin = [=](Query& query) {
        pickJoinType(JoinTypeCustom, "LEFT JOIN")(query);
        removeCondition(query);
    };
    return {
        // A bracket left around one item: PostgreSQL takes only a join there, and SQLite hides an alias inside it.
        {bracketed, removeEmployees, "", true, {}, {SQLite, PostgreSQL}},
        {bracketed, removeEmployees, "1,10 1,11 2,12 3,-", false, {}, {MariaDB}},
        // A bracket left around a comma, which PostgreSQL does not take.
        {bracketed, unlinkBracket, "", true, {}, {PostgreSQL}},
        {bracketed, unlinkBracket, "1,10 1,10 1,11 1,11 2,12 2,12 3,-", false, {}, {SQLite, MariaDB}},
        // A typed CROSS JOIN keeps its ON, which some servers take as an inner join's.
        {cityJoin, pickJoinType(JoinTypeCustom, "CROSS JOIN"), "", true, {}, {PostgreSQL}},
        {cityJoin, pickJoinType(JoinTypeCustom, "CROSS JOIN"), "1,7 3,7", false, {}, {SQLite, MariaDB}},
        // A typed join cleared to USING waits for its list.
        {"SELECT o.id, c.id FROM orders o INNER JOIN customers c ON o.customer_id = c.id",
         [](Query& query) {
             pickJoinType(JoinTypeCustom, "LEFT JOIN")(query);
             convertToUsing(query);
         },
         "", true},
        // A typed join that loses its last condition waits for another, also where the server would take it as a cross
        // join.
        {typedJoin, removeCondition, "", true},
        {typedJoin, typeLeftJoin, "", true},
        // A subquery that offers two columns of one name, which MariaDB does not take from a derived table, and whose
        // name the query around it calls, which SQLite would take for the first of them.
        {twins, showSubqueryFields, "", true, {}, {MariaDB, SQLite}},
        {"SELECT q.id FROM (SELECT * FROM customers c INNER JOIN employees e USING (id)) AS q", showSubqueryFields,
         "1 2"},
        // A subquery whose columns no longer give the name that a USING joins by; a lone field in brackets gives its
        // own.
        {usingId, editSubquerySQL("SELECT 1 + 2"), "", true},
        {usingId, editSubquerySQL("SELECT c.id + 0 FROM customers c"), "", true},
        {usingId, editSubquerySQL("SELECT (c.id) FROM customers c"), "1 2"},
        // A join by names shows those once, but the star shows the id of the item after it again.
        {twoIds("city"), showSubqueryFields, "", true, {}, {MariaDB}},
        {twoIds("city"), showSubqueryFields, "oslo oslo rome rome", false, {}, {SQLite, PostgreSQL}},
        {twoIds("id"), showSubqueryFields, "", true},
    };
}

TEST_P(RealServers, FromEditsLeaveWhatTheServerTakes)
{
    expectFromCases(fromEditCases(), GetParam(), hooks, rowsOf);
}

} // namespace
} // namespace QB::Testing

// Conditions kept by removals, links and inserts: an edit takes away only what it targets. A condition that names what
// is gone stays and is marked, and a join that has lost its condition waits for another one.

namespace QB::Testing {
namespace {

const std::vector<std::string> abcTables{"CREATE TABLE a (id INTEGER, x INTEGER, y INTEGER)",
                                         "INSERT INTO a VALUES (1, 10, 0), (2, 20, 6), (3, 30, 0)",
                                         "CREATE TABLE b (id INTEGER, x INTEGER, y INTEGER)",
                                         "INSERT INTO b VALUES (1, 10, 5), (2, 20, 6), (4, 40, 7)",
                                         "CREATE TABLE c (id INTEGER, x INTEGER)",
                                         "INSERT INTO c VALUES (1, 10), (2, 21), (5, 30)"};

/// The edit, made once the host has told the builder the fields of a, b and c, as a real host does.
Edit knowingFields(const Edit& edit = {})
{
    return [=](Query& query) {
        static std::map<std::string, Catalog> catalogs; // they outlive the engines that read them
        const std::string schema = query.engine.currentSchema();
        const Catalog& catalog = catalogs
                                     .try_emplace(schema, Catalog{.tables = {{schema, "a", {"id", "x", "y"}},
                                                                             {schema, "b", {"id", "x", "y"}},
                                                                             {schema, "c", {"id", "x"}}}})
                                     .first->second;
        catalog.serve(query.engine);
        for (const NamePath& path :
             {NamePath{schema}, NamePath{schema, "a"}, NamePath{schema, "b"}, NamePath{schema, "c"}})
            query.engine.addRefreshIdentifierCandidateChildrenRequest(path, false);
        query.engine.refreshRequestedIdentifierCandidateChildren(false);
        if (edit)
            edit(query);
    };
}

void removeB(Query& query)
{
    query.rows(From).remove({2});
}

/// Deletes the link of a and b, which the outer join holds on its left.
void deleteFirstLink(Query& query)
{
    auto* inner =
        Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(query.statement().from.root.get()).back();
    Tools::SQL::removeJoins(&query.engine, nullptr, {{inner, nullptr}});
}

/// Right-click on the first row, Insert, and c from the object tree.
void insertCFirst(Query& query)
{
    QBComponentsListLayout layout;
    layout.setupLayout(&query.statement(), From);
    layout.insertItem(&query.engine, From, nullptr,
                      std::make_unique<SQLIdentifierSourceComponent>(NamePath{query.engine.currentSchema()}, "c"), 0);
}

/// Opens the subquery s and ticks or unticks a field of its b.
Edit tickInSubquery(const std::string& field, bool select)
{
    return [=](Query& query) {
        auto* subquery =
            Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(query.statement().from.root.get()).at(0);
        query.engine.pushNewLayerTopLevelQueryComponent(subquery->statement.get(), subquery->alias);
        tick(query, 0, field, select);
    };
}

std::vector<FromCase> keptConditionCases()
{
    const std::string abc = "SELECT a.id, c.id FROM a JOIN b ON a.id = b.id ";
    const std::string unlinked = "SELECT a.id, b.id, c.id FROM a ";
    const std::string inserted = "SELECT a.id, b.id, c.id FROM a ";
    const std::string natural = "SELECT a.id FROM a NATURAL JOIN (SELECT id, x FROM b) AS s";
    return {
        // A plain JOIN that loses its condition, through any edit, waits for another one rather than cross its items.
        {abc + "JOIN c ON b.x = c.x", knowingFields(removeB), "", true},
        {"SELECT a.id, b.id FROM a JOIN b ON a.id = b.id",
         knowingFields([](Query& query) { Rows(query.engine, &firstJoin(query)).remove({0}); }), "", true},
        {"SELECT a.id, b.id FROM a JOIN b USING (id)",
         knowingFields([](Query& query) { convertToUsing(query, false); }), "", true},
        // Another join's ON keeps what names the removed table, beside a filter, inside OR and inside NOT.
        {abc + "LEFT JOIN c ON b.id = c.id AND c.x > 15", knowingFields(removeB), "", true},
        {abc + "LEFT JOIN c ON c.x = b.x OR c.id = 5", knowingFields(removeB), "", true},
        {abc + "LEFT JOIN c ON c.id > 0 AND NOT (c.x = b.x AND c.id < 5)", knowingFields(removeB), "", true},
        // A deleted link leaves a comma, and the later ON its conditions: SQLite's reaches across the comma.
        {unlinked + "JOIN b ON a.id = b.id JOIN c ON a.x = c.x",
         knowingFields(deleteFirstLink),
         "1,1,1 1,2,1 1,4,1 3,1,5 3,2,5 3,4,5",
         false,
         {},
         {SQLite}},
        {unlinked + "JOIN b ON a.id = b.id JOIN c ON a.x = c.x",
         knowingFields(deleteFirstLink),
         "",
         true,
         {},
         {PostgreSQL, MariaDB}},
        {unlinked + "LEFT JOIN b ON a.id = b.id LEFT JOIN c ON b.id = c.id AND a.x = c.x",
         knowingFields(deleteFirstLink),
         "1,1,1 1,2,- 1,4,- 2,1,- 2,2,- 2,4,- 3,1,- 3,2,- 3,4,-",
         false,
         {},
         {SQLite}},
        {unlinked + "LEFT JOIN b ON a.id = b.id LEFT JOIN c ON b.id = c.id AND a.x = c.x",
         knowingFields(deleteFirstLink),
         "",
         true,
         {},
         {PostgreSQL, MariaDB}},
        // A table inserted first leaves the joins after it joining what they joined.
        {inserted + "JOIN b USING (id)", knowingFields(insertCFirst), "1,1,1 1,1,2 1,1,5 2,2,1 2,2,2 2,2,5"},
        {inserted + "RIGHT JOIN b ON a.id = b.id", knowingFields(insertCFirst),
         "-,4,1 -,4,2 -,4,5 1,1,1 1,1,2 1,1,5 2,2,1 2,2,2 2,2,5"},
        {inserted + "NATURAL JOIN b", knowingFields(insertCFirst), "2,2,1 2,2,2 2,2,5"},
        // SQLite binds a comma as tightly as a join: one that depends on its whole left side would take in what stands
        // before the comma, which the rows show without it.
        {unlinked + "JOIN b ON a.id = b.id RIGHT JOIN c ON b.id = c.id",
         knowingFields(deleteFirstLink),
         "",
         true,
         {},
         {SQLite}},
        {unlinked + "JOIN b ON a.id = b.id RIGHT JOIN c ON b.id = c.id",
         knowingFields(deleteFirstLink),
         "1,-,5 1,1,1 1,2,2 2,-,5 2,1,1 2,2,2 3,-,5 3,1,1 3,2,2",
         false,
         {},
         {PostgreSQL, MariaDB}},
        {"SELECT a.id, b.id, c.id FROM c, (a JOIN b USING (id))",
         knowingFields([](Query& query) {
             query.rows(From).ungroup({2, 2});
         }),
         "",
         true,
         {},
         {SQLite}},
        {"SELECT a.id, b.id, c.id FROM c, (a JOIN b USING (id))",
         knowingFields([](Query& query) {
             query.rows(From).ungroup({2, 2});
         }),
         "1,1,1 1,1,2 1,1,5 2,2,1 2,2,2 2,2,5",
         false,
         {},
         {PostgreSQL, MariaDB}},
        {"SELECT a.id, b.id, c.id FROM c, a JOIN b USING (id)", knowingFields(), "", true, {}, {SQLite}},
        {"SELECT a.id, c.x FROM c, a JOIN b USING (y)", knowingFields(), "2,10 2,21 2,30"},
        // A join by names to a subquery whose columns change matches other columns: it is marked, as USING is. A
        // column that the other side lacks changes nothing.
        {natural, knowingFields(), "1 2"},
        {natural, knowingFields(tickInSubquery("y", true)), "", true},
        {natural, knowingFields(tickInSubquery("x", false)), "", true},
        {natural, knowingFields([](Query& query) {
             tickInSubquery("y", true)(query);
             query.engine.popCurrentLayerTopLevelQueryComponent();
             pickJoinType(JoinTypeCustom, "NATURAL JOIN")(query);
         }),
         "2"},
        {"SELECT c.id FROM c NATURAL JOIN (SELECT id, x FROM b) AS s", knowingFields(tickInSubquery("y", true)), "1"},
        // MariaDB has no FULL OUTER JOIN.
        {"SELECT a.id, b.id FROM a FULL OUTER JOIN b ON a.id = b.id", knowingFields(), "", true, {}, {MariaDB}},
        // A USING whose name two items on its left have: SQLite takes the first of them.
        {"SELECT a.id FROM a JOIN c ON a.id = c.id JOIN b USING (id)",
         knowingFields(),
         "",
         true,
         {},
         {PostgreSQL, MariaDB}},
        {"SELECT a.id FROM a JOIN c ON a.id = c.id JOIN b USING (id)", knowingFields(), "1 2", false, {}, {SQLite}},
        {"SELECT a.id FROM a JOIN c USING (id) JOIN b USING (id)", knowingFields(), "1 2"},
        // The same for NATURAL, and for a name that the right side gives twice.
        {"SELECT a.id FROM a JOIN c ON a.id = c.id NATURAL JOIN b",
         knowingFields(),
         "",
         true,
         {},
         {PostgreSQL, MariaDB}},
        {"SELECT a.id FROM a JOIN c ON a.id = c.id NATURAL JOIN b", knowingFields(), "2", false, {}, {SQLite}},
        {"SELECT a.id FROM a JOIN (c JOIN b ON c.id = b.id) USING (id)",
         knowingFields(),
         "",
         true,
         {},
         {PostgreSQL, MariaDB}},
        {"SELECT a.id FROM a JOIN (c JOIN b ON c.id = b.id) USING (id)", knowingFields(), "1 2", false, {}, {SQLite}},
    };
}

TEST_P(RealServers, RemovalsLinksAndInsertsKeepConditions)
{
    expectFromCases(keptConditionCases(), GetParam(), hooks, rowsOf, abcTables);
}

// Oracle refuses its (+) in a query that also joins with JOIN, as a made link does.
TEST(OracleJoins, AnOuterJoinMarkBesideAMadeLinkIsMarked)
{
    const Hooks hooks;
    Query query("SELECT * FROM a, b WHERE a.id = b.id(+)", DatabaseTypeOracle, "app");
    ASSERT_EQ(query.message(), "");
    EXPECT_FALSE(Tools::Validation::hasInvalidComponents(&query.engine, nullptr));
    Tools::SQL::makeJoinLinkIfNecessary(&query.engine, nullptr, table(query, 0), "x", table(query, 1), "x");
    EXPECT_NE(query.sql().find("JOIN"), std::string::npos);
    EXPECT_TRUE(Tools::Validation::hasInvalidComponents(&query.engine, nullptr)) << query.sql();
}

} // namespace
} // namespace QB::Testing

// Moves, removals and brackets of condition rows write the connectives that the rows show, in WHERE, HAVING and ON.
namespace QB::Testing {
namespace {

using ConditionRowsEdit = std::function<void(Rows&)>;
constexpr auto Having = TopLevelQueryComponentElementHaving;

/// The edit on the rows of a clause, or with `onJoin` on the ON rows of the first join.
Edit onRows(TopLevelQueryComponentElementEnum element, ConditionRowsEdit edit, bool onJoin = false)
{
    return [=](Query& query) {
        Rows rows = onJoin ? Rows(query.engine, &firstJoin(query)) : query.rows(element);
        edit(rows);
    };
}

/// "+" on the last row, the condition typed into it, a click on the AND that the row before it then shows, and Move
/// Down on the first row.
Edit addedWithOr(TopLevelQueryComponentElementEnum element, const std::string& text, bool onJoin = false)
{
    return [=](Query& query) {
        Rows rows = onJoin ? Rows(query.engine, &firstJoin(query)) : query.rows(element);
        auto condition =
            std::make_unique<SQLConditionValueComponent>(std::make_unique<SQLAnyExpressionColumnComponent>(text));
        condition->logicOp = LogicOpAnd;
        rows.add(rows.layout.rowCount() - 1, std::move(condition));
        auto* before = rows.at<SQLAbstractConditionComponent>(rows.layout.rowCount() - 2);
        query.engine.modify(
            onJoin ? From : element, 0,
            [&](ELEMAbstractTopLevelQueryExpr*) { return before->next->logicOp = LogicOpOr, true; }, nullptr);
        rows.layout.rebuildLayoutItems();
        rows.moveDown(0);
    };
}

std::vector<Case> connectiveCases()
{
    const auto where = [](ConditionRowsEdit edit) { return onRows(Where, std::move(edit)); };
    const std::string on = "SELECT p.id, l.k FROM people p INNER JOIN l ON ";
    return {
        // A condition added by hand, joined by OR, and moved below the other one.
        {"SELECT id FROM people WHERE id > 2", "1 3 4 5", addedWithOr(Where, "age = 20")},
        {"SELECT age FROM people GROUP BY age HAVING age > 35", "20 40 50", addedWithOr(Having, "age = 20")},
        {on + "p.id = l.k", "1,1 2,2 4,1 4,2", addedWithOr(From, "p.id = 4", true)},
        // A move into a bracket or out of it in a chain of one connective keeps its meaning.
        {"SELECT id FROM people WHERE age = 40 OR (id = 1 AND name = 'ann')", "1 3",
         where([](Rows& r) { r.moveDown(0); })},
        {"SELECT id FROM people WHERE (id = 1 AND age = 20) OR (id = 2 AND age = 30) OR (id = 3 AND age = 40)", "1 2 3",
         where([](Rows& r) { r.moveDown(0); })},
        {"SELECT age FROM people GROUP BY age HAVING age = 40 OR (COUNT(*) = 1 AND age < 25)", "20 40",
         onRows(Having, [](Rows& r) { r.moveDown(0); })},
        {on + "p.id = 3 OR (p.id = l.k AND l.k = 2)", "2,2 3,1 3,2",
         onRows(
             From, [](Rows& r) { r.moveDown(0); }, true)},
        // Within a bracket just made.
        {"SELECT id FROM people WHERE id = 1 OR id > 2 AND age = 40", "1 3", where([](Rows& r) {
             r.group({1, 2});
             r.moveUp(3);
         })},
        // Each row keeps the connective at its end: age = 30 OR id > 1 AND age = 20.
        {"SELECT id FROM people WHERE id > 1 AND age = 30 OR age = 20", "2", where([](Rows& r) { r.moveDown(0); })},
        // The others stay grouped as they were when a row goes.
        {"SELECT id FROM people WHERE id = 1 OR id = 2 AND age = 40", "1 3", where([](Rows& r) { r.remove({1}); })},
        {"SELECT age FROM people GROUP BY age HAVING age = 20 OR age > 25 AND COUNT(*) > 5", "20",
         onRows(Having, [](Rows& r) { r.remove({1}); })},
        {on + "p.id = 1 OR p.id = 2 AND l.k = 1", "1,1 1,2 2,1 3,1 4,1 5,1",
         onRows(
             From, [](Rows& r) { r.remove({1}); }, true)},
        // A bracket's NOT stays: on its one condition, or the bracket stays with a message.
        {"SELECT id FROM people WHERE NOT (id = 1)", "2 3 4 5", where([](Rows& r) {
             r.ungroup({0, 0});
         })},
        {"SELECT id FROM people WHERE NOT (id = 1 OR id = 2)", "3 4 5", where([](Rows& r) {
             r.ungroup({0, 0});
         })},
    };
}

TEST_P(RealServers, ConditionRowsWriteTheConnectivesTheyShow)
{
    expectRows(connectiveCases());
}

} // namespace
} // namespace QB::Testing

// Sort and group keys: a direction, a pick and a typed text write what their rows show, or are marked where the server
// would refuse them.
namespace QB::Testing {
namespace {

constexpr auto OrderBy = TopLevelQueryComponentElementOrderBy;
constexpr auto GroupBy = TopLevelQueryComponentElementGroupBy;

/// A click on the direction of the ORDER BY key, as its row takes it.
Edit clickDirection(int row)
{
    return [=](Query& query) {
        Tools::SQL::advanceOrderDirection(&query.engine, nullptr, *query.statement().orderBy.columns.at(row));
    };
}

/// The ORDER BY picker on the key, and the field of people picked in its tree, as the panel puts it in the row.
Edit pickedInOrderBy(int row, const std::string& field)
{
    return [=](Query& query) {
        static std::map<std::string, Catalog> catalogs; // they outlive the engines that read them
        const std::string schema = query.engine.currentSchema();
        const Catalog& catalog =
            catalogs.try_emplace(schema, Catalog{.tables = {{schema, "people", {"id", "name", "age"}}}}).first->second;
        catalog.serve(query.engine);
        for (const NamePath& path : {NamePath{schema}, NamePath{schema, "people"}})
            query.engine.addRefreshIdentifierCandidateChildrenRequest(path, false);
        query.engine.refreshRequestedIdentifierCandidateChildren(false);

        QBColumnSelectionView picker(&query.engine, {.kind = PickerContents::OrderBy});
        picker.setSupportAggregate(false);
        picker.presetWithComponent(query.statement().orderBy.columns.at(row).get());
        const auto* table = picker.outlineView()->topLevelItemWithName("people");
        ASSERT_TRUE(table);
        picker.outlineView()->selectOutlineViewItem(table->childWithName(QString::fromStdString(field)));
        auto picked = picker.pickedColumn();
        ASSERT_TRUE(picked);
        query.rows(OrderBy).replace(row, std::move(picked));
    };
}

Edit appended(TopLevelQueryComponentElementEnum element, std::string text)
{
    return [=](Query& query) { append(query, element, std::make_unique<SQLAnyExpressionColumnComponent>(text)); };
}

std::vector<ListEdit> keyEdits()
{
    const std::vector<DatabaseType> none;
    return {
        // A key whose text says how it sorts keeps it.
        {"SELECT id FROM people ORDER BY age DESC NULLS LAST", clickDirection(0), "4 3 2 1 5", none, PostgreSQL},
        {"SELECT id FROM people ORDER BY age USING >", clickDirection(0), "5 4 3 2 1", none, PostgreSQL},
        // ORDER BY has no Aggregate control, so a picked field takes no aggregate along.
        {"SELECT COUNT(*) FROM people ORDER BY SUM(id)", pickedInOrderBy(0, "age"), "5", {PostgreSQL}},
        // MariaDB takes WITH ROLLUP only after the last entry, and no ORDER BY beside it.
        {"SELECT age, COUNT(*) FROM people GROUP BY age WITH ROLLUP",
         [](Query& q) { append(q, GroupBy, Tools::SQL::makeFieldColumn(table(q, 0), "id")); },
         "",
         {MariaDB},
         MariaDB},
        {"SELECT age, COUNT(*) FROM people GROUP BY age WITH ROLLUP",
         [](Query& q) { append(q, OrderBy, Tools::SQL::makeFieldColumn(table(q, 0), "age")); },
         "",
         {MariaDB},
         MariaDB},
        // A count of the star of the lone table, as its node in the picker gives it.
        {"SELECT id FROM people",
         [](Query& q) {
             auto count = Tools::SQL::makeFieldColumn(table(q, 0), "");
             count->aggregate = "COUNT";
             q.rows(TopLevelQueryComponentElementSelect).replace(0, std::move(count));
         },
         "5"},
    };
}

TEST_P(RealServers, SortAndGroupKeysKeepWhatTheirRowsShow)
{
    expectListEdits(keyEdits());
}

// Typed and kept texts beside grouping: the fields that they name outside an aggregate are grouped, or they are marked
// where the server refuses them.
std::vector<NameCase> groupedTextCases()
{
    const std::string grouped = "SELECT name, COUNT(*) FROM people WHERE id < 5 GROUP BY name";
    const auto typed = [](std::string text) { return appended(TopLevelQueryComponentElementSelect, std::move(text)); };
    return {
        {grouped, typed("people.age"), "", true, {PostgreSQL}},
        {grouped,
         typed("people.age"),
         ",1,50 ann,1,20 nils,1,40 o'brien,1,30",
         false,
         {DatabaseTypeSQLite, DatabaseTypeMariaDB}},
        {grouped, typed("age + 1"), "", true, {PostgreSQL}},
        {"SELECT COUNT(*) FROM people ORDER BY age NULLS LAST", {}, "", true, {PostgreSQL}},
        {grouped + " HAVING age + 0 > 25", {}, "", true, {PostgreSQL}},
        {grouped + " HAVING COUNT(age) + 0 > 0", {}, ",1 ann,1 nils,1 o'brien,1"},
        // What an aggregate takes in, and what GROUP BY groups as a whole, are no fields to group.
        {grouped,
         typed("lower(name) || COUNT(age) FILTER (WHERE age > 0)"),
         ",1,1 ann,1,ann1 nils,1,nils1 o'brien,1,o'brien1",
         false,
         {PostgreSQL}},
        {"SELECT age + 1, COUNT(*) FROM people WHERE id < 3 GROUP BY age + 1", {}, "21,1 31,1"},
    };
}

TEST_P(RealServerNames, TypedTextsBesideGroupingAreGroupedOrMarked)
{
    expectNames(groupedTextCases(), {}, {{"", "people", {"id", "name", "age"}}});
}

} // namespace
} // namespace QB::Testing

// Texts typed for one element: each stands as that one element, bracketed by the server's own precedence, or Build
// warns. The names in them are checked as picked fields are.

namespace QB::Testing {
namespace {

/// The user's value: a typed text, or a field of the first item when it starts with `@`.
std::unique_ptr<SQLAbstractColumnComponent> valueOf(Query& query, const std::string& value)
{
    if (value.starts_with('@'))
        return Tools::SQL::makeFieldColumn(table(query, 0), value.substr(1));
    return std::make_unique<SQLAnyExpressionColumnComponent>(value);
}

/// "+" in WHERE and the operands filled in, from the picker's tree or its text tab.
Edit typedComparison(std::string left, CompareOp op, std::vector<std::string> right)
{
    return [=](Query& query) {
        auto comparison = std::make_unique<SQLCompareConditionComponent>(op);
        comparison->left = std::make_unique<SQLConditionValueComponent>(valueOf(query, left));
        comparison->right = std::make_unique<SQLConditionValueComponent>();
        for (const std::string& value : right)
            comparison->right->values.push_back(valueOf(query, value));
        append(query, Where, std::move(comparison));
    };
}

/// As the IN-list editor reads what is typed into it.
Edit typedInList(std::string text)
{
    return [=](Query& query) {
        auto comparison = std::make_unique<SQLCompareConditionComponent>(CompareOpInList);
        comparison->left = std::make_unique<SQLConditionValueComponent>(valueOf(query, "@x"));
        comparison->right = std::make_unique<SQLConditionValueComponent>();
        comparison->right->values = Tools::SQL::readInList(text, query.engine);
        append(query, Where, std::move(comparison));
    };
}

/// The text tab of the select list's picker over a column, which keeps its alias; then, if given, a new alias.
Edit retyped(int column, std::string text, std::string alias = {})
{
    return [=](Query& query) {
        auto typed = std::make_unique<SQLAnyExpressionColumnComponent>(text);
        typed->alias = query.statement().select.columns.at(column)->alias;
        query.rows(TopLevelQueryComponentElementSelect).replace(column, std::move(typed));
        if (!alias.empty())
            Tools::SQL::renameColumnAlias(&query.engine, nullptr, query.statement().select.columns.at(column).get(),
                                          alias);
    };
}

std::vector<NameCase> typedCases()
{
    const std::string all = "1 2 3 4 5 6 7 8";
    return {
        // Typed operands bracketed by each server's precedence. PostgreSQL compares no number with a truth value.
        {"SELECT id FROM a",
         typedComparison("@f", CompareOpEqual, {"a.x > 5"}),
         "1 2 3 4 5 6 8",
         false,
         {SQLite, MariaDB}},
        {"SELECT id FROM a", typedComparison("a.f = 1", CompareOpInList, {"0", "1"}), all, false, {SQLite, MariaDB}},
        {"SELECT id FROM a",
         typedComparison("@x", CompareOpBetween, {"0", "a.x < 5"}),
         "2 7",
         false,
         {SQLite, MariaDB}},
        {"SELECT id FROM a", typedComparison("a.y LIKE 'a%'", CompareOpLess, {"@f"}), "7", false, {SQLite, MariaDB}},
        {"SELECT id FROM a", typedComparison("@f", CompareOpEqual, {"NOT a.f"}), "", false, {SQLite, MariaDB}},
        {"SELECT id FROM a", typedComparison("a.f IS NULL", CompareOpLike, {"'0'"}), all, false, {SQLite, MariaDB}},
        // A condition read as the server groups it: `a.f = (a.x IN (1,10))` in MariaDB, `(a.f = a.x) IN (1,10)` in
        // SQLite. Another operator then keeps the operands that the row shows.
        {"SELECT id FROM a WHERE a.f = a.x IN (1,10)",
         choosingOperators(Where, 0, {CompareOpNotEqual}),
         "2 3 5 7",
         false,
         {MariaDB}},
        {"SELECT id FROM a WHERE a.f = a.x IN (1,10)",
         choosingOperators(Where, 0, {CompareOpNotEqual}),
         all,
         false,
         {SQLite}},

        // An IN list is one list, or Build warns.
        {"SELECT id FROM a", typedInList("1) OR (1=1"), "", true},
        {"SELECT id FROM a", typedInList("1,"), "", true},
        {"SELECT id FROM a", typedInList("1 2"), "", true},
        {"SELECT id FROM a", typedInList("1, 2"), "2 6"},
        // A typed column is one column, with the alias that its row shows.
        {"SELECT a.x, a.y FROM a ORDER BY 2 DESC", retyped(0, "a.x, a.y"), "", true},
        {"SELECT a.x FROM a", retyped(0, "a.x AS k", "j"), "", true},
        {"SELECT a.x FROM a ORDER BY 1", retyped(0, "a.x AS k"), "0 1 2 3 4 6 7 10"},
        {"SELECT a.y FROM a", retyped(0, "DISTINCT a.y"), "", true},
        // A typed operand names an item that the query has.
        {"SELECT id FROM a", typedComparison("@x", CompareOpEqual, {"c.x"}), "", true},
        // Aggregates are refused in WHERE.
        {"SELECT id FROM a WHERE COUNT(a.x) > 1", {}, "", true},
        // An expression becomes no pattern: the row waits for the text to look for.
        {"SELECT id FROM a WHERE a.y = (SELECT b.y FROM b WHERE b.id = 7)",
         choosingOperators(Where, 0, {CompareOpBeginsWith}), "", true},
        {"SELECT id FROM a WHERE a.y = lower('AB')", choosingOperators(Where, 0, {CompareOpContains}), "", true},
        {"SELECT id FROM a WHERE a.y = lower('AB')", choosingOperators(Where, 0, {CompareOpContains, CompareOpEqual}),
         "1"},

        // Names in typed and kept texts bind to a column of the catalogue, or Build warns.
        {"SELECT c.id FROM c", typedComparison("@country", CompareOpEqual, {"Ireland"}), "", true},
        {"SELECT c.id FROM c", typedComparison("@city", CompareOpEqual, {"c.cty"}), "", true},
        {"SELECT c.id FROM c WHERE c.cty || 'x' = 'Corkx'", {}, "", true},
        // SQLite would take a name in double quotes that no field has for a string.
        {"SELECT c.id FROM c WHERE c.country = Ireland", {}, "", true, {PostgreSQL, MariaDB}},
        {"SELECT c.id FROM c WHERE c.city || 'x' = 'Corkx'", {}, "1", false, {SQLite, PostgreSQL}},
        {"SELECT c.id FROM c", typedComparison("@city", CompareOpNotEqual, {"country"}), "1 2"},
    };
}

TEST_P(RealServerNames, TypedTextsStandAsOneElementOrWarn)
{
    expectNames(typedCases(),
                {"CREATE TABLE a (id INTEGER, f INTEGER, x INTEGER, y VARCHAR(10))",
                 "INSERT INTO a VALUES (1, 1, 10, 'ab'), (2, 0, 1, 'b'), (3, 1, 7, 'ac'), (4, 0, 3, 'x'), "
                 "(5, 1, 6, NULL), (6, 0, 2, 'a'), (7, 1, 0, 'ba'), (8, 0, 4, 'az')",
                 "CREATE TABLE b (id INTEGER, y VARCHAR(10))", "INSERT INTO b VALUES (6, 'qa'), (7, 'ab')",
                 "CREATE TABLE c (id INTEGER, city VARCHAR(10), country VARCHAR(10))",
                 "INSERT INTO c VALUES (1, 'Cork', 'Ireland'), (2, 'Oslo', 'Norway')"},
                {{"", "a", {"id", "f", "x", "y"}}, {"", "b", {"id", "y"}}, {"", "c", {"id", "city", "country"}}});
}

} // namespace
} // namespace QB::Testing

// A refused text names what refuses it and leaves the query as it was; the built text ends no line with blanks.

namespace QB::Testing {
namespace {

/// The refusal names the construct on the line below the first.
std::function<void(Query&, Hooks&)> refusesNaming(std::string construct)
{
    return [=](Query&, Hooks& hooks) {
        ASSERT_EQ(hooks.errors.size(), 1u);
        EXPECT_TRUE(hooks.errors[0].starts_with("Query Builder does not support syntax:\n\n" + construct))
            << hooks.errors[0];
        hooks.errors.clear();
    };
}

void endsNoLineWithBlanks(Query& query, Hooks&)
{
    const std::string built = query.engine.buildQuery();
    EXPECT_EQ(built.find(" \n"), std::string::npos) << built;
    EXPECT_EQ(built.find("\t\n"), std::string::npos) << built;
}

std::vector<FromCase> messageCases()
{
    const std::string subquery = "SELECT q.y FROM (SELECT 1 AS y) AS q";
    return {
        {subquery, editSubquerySQL("WITH w AS (SELECT 2 AS y) SELECT y FROM w"), "1", false, refusesNaming("WITH")},
        {subquery,
         editSubquerySQL("SELECT SUM(y) OVER (ORDER BY y) FROM (SELECT 2 AS y) AS w"),
         "1",
         false,
         refusesNaming("window functions"),
         {PostgreSQL, MariaDB}},
        {subquery,
         editSubquerySQL("SELECT w.y FROM (SELECT 2 AS y) AS w WINDOW v AS (ORDER BY y)"),
         "1",
         false,
         refusesNaming("WINDOW"),
         {PostgreSQL, MariaDB}},
        {"SELECT c.id, c.city, o.id FROM customers c INNER JOIN orders o ON o.customer_id = c.id",
         pickJoinType(JoinTypeLeft), "1,oslo,10 1,oslo,11 2,rome,12 3,oslo,-", false, endsNoLineWithBlanks},
    };
}

TEST_P(RealServers, RefusalsNameWhatTheyRefuseAndBuiltLinesEndWithoutBlanks)
{
    expectFromCases(messageCases(), GetParam(), hooks, rowsOf);
}

} // namespace
} // namespace QB::Testing

// After every edit that changes names, each name outside the edit binds as the server bound it before: to an output
// column by its alias, or to a column of a FROM item. Where it cannot, Build warns.
namespace QB::Testing {
namespace {

Edit removed(TopLevelQueryComponentElementEnum element, int row)
{
    return [=](Query& query) { query.rows(element).remove({row}); };
}

/// The edit made in the layer of the subquery item, as the user opens it.
Edit inLayer(const std::string& subquery, Edit edit)
{
    return [=](Query& query) {
        auto& inner = dynamic_cast<SQLSubquerySourceComponent&>(*itemCalled(query, subquery));
        query.engine.pushNewLayerTopLevelQueryComponent(inner.statement.get(), subquery);
        edit(query);
        query.engine.popCurrentLayerTopLevelQueryComponent();
    };
}

Edit movedUp(int column)
{
    return [=](Query& query) { query.rows(TopLevelQueryComponentElementSelect).moveUp(column); };
}

Edit tickedOf(const std::string& item, const std::string& field, bool select = true)
{
    return [=](Query& query) {
        Tools::SQL::changeItemComponentFieldSelection(&query.engine, nullptr, itemCalled(query, item), field, select);
    };
}

std::vector<NameCase> bindingCases()
{
    constexpr auto Select = TopLevelQueryComponentElementSelect;
    return {
        // An alias renamed onto the name of a column: where the server would take the column, the alias's
        // expression is written.
        {"SELECT a.x*2 AS d FROM a WHERE d > 30", aliased(0, "y"), "40 60", false, {SQLite}},
        {"SELECT a.x AS g, COUNT(*) AS n FROM a GROUP BY a.x HAVING n > 1",
         aliased(1, "y"),
         "10,2",
         false,
         {SQLite, MariaDB}},
        {"SELECT a.x+1 AS k, COUNT(*) FROM a GROUP BY k", aliased(0, "y"), "11,2 21,1 31,1"},
        // A name that an addition gives a column of, or that GROUP BY comes to list.
        {"SELECT a.x AS a_id, COUNT(*) FROM a GROUP BY a_id", addedFromTree("b2"), "10,2 20,1 30,1"},
        {"SELECT a.y AS g, COUNT(*) AS x FROM a GROUP BY a.y HAVING x > 1",
         [](Query& query) {
             append(query, TopLevelQueryComponentElementGroupBy,
                    Tools::SQL::makeFieldColumn(itemCalled(query, "a"), "x"));
         },
         "",
         false,
         {MariaDB}},
        // Inside an ORDER BY expression SQLite and MariaDB take a column first.
        {"SELECT a.id*10 AS k, a.id FROM a ORDER BY k % 7",
         aliased(0, "x"),
         "30,3 10,1 40,4 20,2",
         false,
         {SQLite, MariaDB}},
        {"SELECT x AS id, y FROM a ORDER BY id + 0, y", aliased(0, "k"), "10,40 20,5 30,35 10,50"},
        // A column removed whose alias a text calls it by.
        {"SELECT a.y AS x, a.id FROM a ORDER BY x NULLS LAST", removed(Select, 0), "2 3 1 4", false, {PostgreSQL}},
        {"SELECT a.y AS x, a.id FROM a ORDER BY x COLLATE NOCASE DESC",
         tickedOf("a", "y", false),
         "4 1 3 2",
         false,
         {SQLite}},
        {"SELECT a.x AS v, a.id FROM a WHERE v > 10", removed(Select, 0), "2 3", false, {SQLite}},
        {"SELECT a.x, COUNT(*) AS n FROM a GROUP BY a.x HAVING n > 1", removed(Select, 1), "10", false, {SQLite}},
        // A second output column of the name, which PostgreSQL and MariaDB would not tell from the first.
        {"SELECT -p.id AS id FROM people AS p ORDER BY id", tickedOf("p", "id"), "-5,5 -4,4 -3,3 -2,2 -1,1"},
        {"SELECT -l.k AS k FROM l ORDER BY k", tickedOf("l", ""), "-2,2 -1,1"},
        // SQLite sorts by the first of two output columns of the name: removing it leaves the second, which must not
        // take its place, whether the key is a row of its own or a text.
        {"SELECT a.id+1 AS k, a.y AS k FROM a ORDER BY k", removed(Select, 0), "40 5 35 50", false, {SQLite}},
        {"SELECT a.id+1 AS k, a.y AS k FROM a ORDER BY k COLLATE NOCASE DESC",
         removed(Select, 0),
         "50 35 5 40",
         false,
         {SQLite}},
        // A bare name of a removed item calls it still, which marks it, and is not given to another item.
        {"SELECT o_key, c_name FROM cu, od WHERE c_key = o_cust", removed(From, 0), "", true},
        {"SELECT l.k FROM l, h WHERE f = 1", removed(From, 2), "", true},
        // A subquery's own item of the name is not the one removed.
        {"SELECT c.id FROM people AS c, l AS b WHERE c.id IN (SELECT b.k FROM r AS b WHERE b.k = c.id)",
         removed(From, 2), "2 3"},
        {"SELECT c.id FROM people AS c, l AS b WHERE c.id IN (SELECT b.k FROM r WHERE r.k = c.id)", removed(From, 2),
         "", true},
        // A qualifier is followed where the server may take it for the item's name: MariaDB tells letter case apart
        // only where its files do.
        {"SELECT T1.k FROM l AS t1 WHERE T1.k + 0 > 1", renamed("t1", {.alias = "r1"}), "2"},
        // Validation asks the same table: a name of two items is ambiguous where no alias of it wins.
        {"SELECT a.x AS id FROM a, people WHERE id > 1", {}, "", true},
        {"SELECT a.x AS id FROM a, people WHERE a.id = people.id ORDER BY id", {}, "10 10 20 30"},
        // Column numbers follow a move in texts that hold more than the number.
        {"SELECT a.x, a.y FROM a ORDER BY 2 DESC NULLS LAST, 1",
         movedUp(1),
         "50,10 40,10 35,30 5,20",
         false,
         {PostgreSQL}},
        {"SELECT a.x, a.y FROM a ORDER BY 2 USING >, 1", movedUp(1), "50,10 40,10 35,30 5,20", false, {PostgreSQL}},
        {"SELECT a.x, a.y FROM a ORDER BY 2 COLLATE NOCASE, 1", movedUp(1), "5,20 35,30 40,10 50,10", false, {SQLite}},
        {"SELECT a.x, a.y, COUNT(*) FROM a GROUP BY 1, 2 WITH ROLLUP",
         movedUp(1),
         "-,-,4 -,10,2 -,20,1 -,30,1 35,30,1 40,10,1 5,20,1 50,10,1",
         false,
         {MariaDB}},
        {"SELECT DISTINCT ON (1) a.x, a.y FROM a ORDER BY 1, 2", movedUp(1), "40,10 5,20 35,30", false, {PostgreSQL}},
        // and where they count the columns of a subquery through its star.
        {"SELECT * FROM (SELECT a.x, a.y FROM a) AS s ORDER BY 1, 2",
         inLayer("s", [](Query& query) { query.rows(Select).moveDown(0); }), "40,10 50,10 5,20 35,30"},
        {"SELECT * FROM (SELECT a.x, a.y, a.id FROM a) AS s ORDER BY 3", inLayer("s", removed(Select, 0)),
         "40,1 5,2 35,3 50,4"},
    };
}

TEST_P(RealServerNames, NamesBindAsBeforeAfterEachEdit)
{
    expectNames(bindingCases(),
                {"CREATE TABLE a (id INTEGER, x INTEGER, y INTEGER)",
                 "INSERT INTO a VALUES (1, 10, 40), (2, 20, 5), (3, 30, 35), (4, 10, 50)",
                 "CREATE TABLE b2 (a_id INTEGER)", "INSERT INTO b2 VALUES (7)",
                 "CREATE TABLE cu (c_key INTEGER, c_name VARCHAR(9))", "INSERT INTO cu VALUES (1, 'ann'), (2, 'bob')",
                 "CREATE TABLE od (o_key INTEGER, o_cust INTEGER)", "INSERT INTO od VALUES (10, 1), (11, 2), (12, 1)",
                 "CREATE TABLE h (f INTEGER)", "INSERT INTO h VALUES (1)"},
                {{"", "a", {"id", "x", "y"}},
                 {"", "b2", {"a_id"}},
                 {"", "cu", {"c_key", "c_name"}},
                 {"", "od", {"o_key", "o_cust"}},
                 {"", "h", {"f"}},
                 {"", "l", {"k"}},
                 {"", "people", {"id", "name", "age"}}});
}

} // namespace
} // namespace QB::Testing

// A removed item's fields and bare names, wherever they stand, go on naming it and are marked: they never come to mean
// another item of its table, nor a column of another item.
namespace QB::Testing {
namespace {

Edit inTurn(std::vector<Edit> edits)
{
    return [=](Query& query) {
        for (const Edit& edit : edits)
            edit(query);
    };
}

/// As the diagram's menu adds a field of an item to GROUP BY or ORDER BY.
Edit listedOf(TopLevelQueryComponentElementEnum element, const std::string& item, const std::string& field)
{
    return [=](Query& query) { append(query, element, Tools::SQL::makeFieldColumn(itemCalled(query, item), field)); };
}

std::vector<NameCase> removedItemCases()
{
    constexpr auto GroupBy = TopLevelQueryComponentElementGroupBy;
    constexpr auto OrderBy = TopLevelQueryComponentElementOrderBy;
    return {
        {"SELECT l.k FROM l, r AS r2, r", inTurn({tickedOf("r2", "k"), tickedOf("r2", ""), removed(From, 2)}), "",
         true},
        {"SELECT COUNT(*) FROM people AS p2, l, people", inTurn({listedOf(GroupBy, "p2", "age"), removed(From, 0)}), "",
         true},
        {"SELECT l.k FROM l, r AS r2, r", inTurn({listedOf(OrderBy, "r2", "k"), removed(From, 2)}), "", true},
        // A bare name that only the removed item can have given, whether the window knows its columns or not.
        {"SELECT k FROM (SELECT l.k FROM l) AS s, people", removed(From, 0), "", true},
        {"SELECT age FROM (SELECT people.* FROM people) AS s, l WHERE age > 25", removed(From, 0), "", true},
    };
}

TEST_P(RealServerNames, FieldsOfARemovedItemNameNoOtherItem)
{
    // The window does not know the columns of people.
    expectNames(removedItemCases(), {}, {{"", "l", {"k"}}, {"", "r", {"k"}}});
}

} // namespace
} // namespace QB::Testing

// A join by names keeps the items that it matched: a removal that takes one of them away leaves the join waiting,
// marked, rather than matching the columns of another item or none. A typed join type that reads as no join is marked.
namespace QB::Testing {
namespace {

/// The item of FROM called so, removed as the FROM panel's Remove does it.
Edit removedItem(const std::string& name)
{
    return [=](Query& query) {
        Rows rows = query.rows(From);
        for (int row = 0; row < rows.layout.rowCount(); ++row) {
            const auto* item =
                dynamic_cast<const SQLAbstractSourceComponent*>(rows.layout.layoutItemAt(row)->component.get());
            const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(item);
            if (item && (item->alias == name || (item->alias.empty() && table && table->name == name)))
                return rows.remove({row});
        }
        FAIL() << "No item " << name;
    };
}

std::vector<FromCase> matchedItemCases()
{
    const std::string typed = "SELECT c.id FROM c JOIN employees AS e ON c.id = e.id";
    return {
        // The comma is b's own join; c's USING matched b.id, and would match a.id without b.
        {"SELECT a.x, c.x FROM a, b JOIN c USING (id)",
         knowingFields(removedItem("b")),
         "",
         true,
         {},
         {PostgreSQL, MariaDB}},
        {"SELECT a.x, c.x FROM a, b NATURAL JOIN c",
         knowingFields(removedItem("b")),
         "",
         true,
         {},
         {PostgreSQL, MariaDB}},
        {"SELECT a.x, c.x FROM a JOIN b ON a.y = b.y JOIN c USING (id)", knowingFields(removedItem("b")), "", true},
        // Within a bracket, and with no columns known. PostgreSQL takes no comma in a bracket.
        {"SELECT c.x FROM c JOIN (a, b JOIN c AS c2 USING (id)) ON c.id = c2.x",
         removedItem("b"),
         "",
         true,
         {},
         {MariaDB}},
        // An item that is known to give none of the matched columns takes no match along.
        {"SELECT a.id, b.id FROM a JOIN c ON a.id = c.id JOIN b USING (y)", knowingFields(removedItem("c")), "2,2"},
        {"SELECT a.x, b.x FROM c, a JOIN b USING (y)", knowingFields(removedItem("c")), "20,20"},
        // The join's type picked again says what the user means it to match.
        {"SELECT a.x, c.x FROM a, b JOIN c USING (id)", knowingFields([](Query& query) {
             removedItem("b")(query);
             pickJoinType(JoinTypeInner)(query);
         }),
         "10,10 20,21"},
        // A typed join type must read as a join, or it is marked rather than written into FROM as it is.
        {typed, pickJoinType(JoinTypeCustom, "'Rome', 'Oslo'"), "", true},
        {typed, pickJoinType(JoinTypeCustom, "JOIN e AS e2 JOIN"), "", true},
        {typed, pickJoinType(JoinTypeCustom, "AS x,"), "", true},
        {typed, pickJoinType(JoinTypeCustom, "left  outer join"), "1 2 5"},
        {typed, pickJoinType(JoinTypeCustom, "STRAIGHT_JOIN"), "1 2", false, {}, {MariaDB}},
    };
}

TEST_P(RealServers, JoinsByNameKeepTheItemsTheyMatched)
{
    expectFromCases(matchedItemCases(), GetParam(), hooks, rowsOf, abcTables);
}

} // namespace
} // namespace QB::Testing

// A name keeps the item or the output column that it called through additions and replacements: qualified where the
// window can tell which item it called, marked where it cannot.
namespace QB::Testing {
namespace {

/// The first table added again from the object tree as a LEFT JOIN that matches nothing, so that the rows stay.
Edit addedAgainMatchingNothing()
{
    return [](Query& query) {
        const auto* first =
            Tools::obtainItemSourceComponents<SQLIdentifierSourceComponent>(query.statement().from.root.get()).at(0);
        auto table = std::make_unique<SQLIdentifierSourceComponent>(first->path, first->name);
        table->alias = Tools::SQL::freeAliasFor(&query.engine, *table);
        auto join = std::make_unique<SQLJoinSourceNodeComponent>(JoinTypeLeft);
        const WeakRef<SQLJoinSourceNodeComponent> added = join.get();
        QBComponentsListLayout layout;
        layout.setupLayout(&query.statement(), From);
        layout.addItem(&query.engine, From, nullptr, std::move(table), layout.rowCount() - 1, std::move(join));
        ASSERT_TRUE(added);
        QBComponentsListLayout on;
        on.setupLayout(added.get());
        on.addItem(
            &query.engine, From, nullptr,
            std::make_unique<SQLConditionValueComponent>(std::make_unique<SQLAnyExpressionColumnComponent>("1 = 0")),
            on.rowCount() - 1);
    };
}

/// The table of a FROM item replaced in the FROM panel by a typed text.
Edit replacedByText(const std::string& item, const std::string& text)
{
    return [=](Query& query) {
        auto typed = std::make_unique<SQLAnyExpressionSourceComponent>();
        FromEdits::setExpressionText(query.engine, *typed, text);
        FromEdits::replaceSource(query.engine, nullptr, *itemCalled(query, item), std::move(typed));
    };
}

std::vector<NameCase> keptNameCases()
{
    return {
        // A bare name that called the one item with such a column calls it still when an item comes whose columns
        // the host has not told yet: r has a column k.
        {"SELECT DISTINCT kk.v FROM kk WHERE k > 1 ORDER BY kk.v", addedFromTree("r"), "20 30"},
        {"SELECT DISTINCT kk.v FROM kk WHERE coalesce(k, 0) > 1 ORDER BY kk.v", addedFromTree("r"), "20 30"},
        {"SELECT k, MAX(kk.v) FROM kk GROUP BY k HAVING k > 1 ORDER BY k", addedFromTree("r"), "2,20 3,30"},
        // and so does an output alias where a column of that name would win.
        {"SELECT kk.v + 1 AS age, COUNT(*) FROM kk GROUP BY age ORDER BY 1", addedFromTree("people"), "11,5 21,5 31,5"},
        // A field of an item that gives way to a typed text which no name calls, calls the item still.
        {"SELECT kk.v FROM kk, l WHERE l.k = kk.k", replacedByText("l", "r"), "", true},
        {"SELECT kk.v FROM kk JOIN (t JOIN people ON t.id = people.id) ON kk.k = t.id, l WHERE l.k = kk.k",
         replacedByText("l", "r"), "", true},
        // A keyword that the server takes for a name where it stands is a name like any other.
        {"SELECT count(DISTINCT language) FROM t", addedAgainMatchingNothing(), "2", false, {PostgreSQL, MariaDB}},
        {"SELECT t.id FROM t ORDER BY lower(language) DESC, t.id",
         addedAgainMatchingNothing(),
         "2 1 3",
         false,
         {PostgreSQL, MariaDB}},
        {"SELECT t.id FROM t WHERE action + 0 > 1", addedAgainMatchingNothing(), "3"},
        // and a keyword of the construct where it stands is none, although a column has its name.
        {"SELECT t.id FROM t ORDER BY t.id DESC NULLS LAST", addedAgainMatchingNothing(), "3 2 1", false, {PostgreSQL}},
    };
}

std::vector<NameCase> numberThroughStarCases()
{
    constexpr auto Select = TopLevelQueryComponentElementSelect;
    const Edit xMovedDown = inLayer("s", [](Query& query) { query.rows(Select).moveDown(0); });
    const Edit xRemoved = inLayer("s", [](Query& query) { query.rows(Select).remove({0}); });
    return {
        // A star of more than the subquery.
        {"SELECT * FROM (SELECT a.x, a.y FROM a) AS s, l ORDER BY 1, 2, 3", xMovedDown,
         "40,10,1 40,10,2 50,10,1 50,10,2 5,20,1 5,20,2 35,30,1 35,30,2"},
        // Numbers past the subquery's columns.
        {"SELECT s.*, l.k FROM (SELECT a.x, a.y, a.id FROM a) AS s, l ORDER BY 4 DESC, 3", xRemoved,
         "40,1,2 5,2,2 35,3,2 50,4,2 40,1,1 5,2,1 35,3,1 50,4,1"},
        // A key that holds more than its number.
        {"SELECT * FROM (SELECT a.x, a.y FROM a) AS s ORDER BY 1 DESC NULLS LAST, 2",
         xMovedDown,
         "35,30 5,20 40,10 50,10",
         false,
         {DatabaseTypePostgreSQL}},
    };
}

TEST_P(RealServerNames, ColumnNumbersFollowAMoveInsideASubqueryThroughAStar)
{
    expectNames(numberThroughStarCases(),
                {"CREATE TABLE a (id INTEGER, x INTEGER, y INTEGER)",
                 "INSERT INTO a VALUES (1, 10, 40), (2, 20, 5), (3, 30, 35), (4, 10, 50)"},
                {{"", "a", {"id", "x", "y"}}, {"", "l", {"k"}}});
}

TEST_P(RealServerNames, NamesKeepWhatTheyCalledThroughAdditionsAndReplacements)
{
    expectNames(keptNameCases(),
                {"CREATE TABLE kk (k INTEGER, v INTEGER)", "INSERT INTO kk VALUES (1, 10), (2, 20), (3, 30)",
                 "CREATE TABLE t (id INTEGER, language VARCHAR(9), action INTEGER, last INTEGER)",
                 "INSERT INTO t VALUES (1, 'en', 1, 0), (2, 'fr', 0, 0), (3, 'en', 2, 0)"},
                {{"", "kk", {"k", "v"}}, {"", "t", {"id", "language", "action", "last"}}});
}

} // namespace
} // namespace QB::Testing

// A link that brings its items together keeps them in their order where a star gives their columns.

namespace QB::Testing {
namespace {

/// Draws a link from a field of one table to a field of another, by their places among the tables.
Edit linked(int from, const std::string& field, int to, const std::string& otherField)
{
    return knowingFields([=](Query& query) {
        Tools::SQL::makeJoinLinkIfNecessary(&query.engine, nullptr, table(query, from), field, table(query, to),
                                            otherField);
    });
}

TEST_P(RealServers, ALinkKeepsTheColumnsOfAStarInTheirOrder)
{
    const std::vector<FromCase> cases{
        {"SELECT * FROM a, b, c", linked(0, "id", 2, "id"),
         "1,10,0,1,10,5,1,10 1,10,0,2,20,6,1,10 1,10,0,4,40,7,1,10 2,20,6,1,10,5,2,21 2,20,6,2,20,6,2,21 "
         "2,20,6,4,40,7,2,21"},
        {"SELECT * FROM a, b LEFT JOIN c ON b.id = c.id", linked(0, "x", 1, "x"),
         "1,10,0,1,10,5,1,10 2,20,6,2,20,6,2,21"},
    };
    expectFromCases(cases, GetParam(), hooks, rowsOf, abcTables);
}

} // namespace
} // namespace QB::Testing

// An item given another table or a typed text leaves each name calling what it called, or marked.
namespace QB::Testing {
namespace {

std::vector<NameCase> replacedItemCases()
{
    return {
        // A text calls itself by no name, and the table's name is hidden by the alias of another item of it.
        {"SELECT kk.v FROM kk AS k2, l JOIN kk ON l.k = kk.k", replacedByText("kk", "r"), "", true},
        {"SELECT kk.* FROM l, kk, kk AS k2", replacedByText("kk", "r"), "", true},
        // A bare name of a column of the item calls the new table, which lacks it.
        {"SELECT l.k, v FROM l, kk", renamed("kk", {.name = "people"}), "", true},
        // A bare name of another item's column is not left to a column of the new table, known or not: r's are not.
        {"SELECT DISTINCT k FROM l, people", renamed("people", {.name = "kk"}), "1 2"},
        {"SELECT DISTINCT k FROM l, people", renamed("people", {.name = "r"}), "1 2"},
        {"SELECT DISTINCT l.k FROM l, people WHERE coalesce(k, 0) > 1", renamed("people", {.name = "r"}), "2"},
    };
}

TEST_P(RealServerNames, NamesKeepWhatTheyCalledWhenAnItemGetsAnotherTable)
{
    expectNames(replacedItemCases(),
                {"CREATE TABLE kk (k INTEGER, v INTEGER)", "INSERT INTO kk VALUES (1, 10), (2, 20), (3, 30)"},
                {{"", "kk", {"k", "v"}}, {"", "l", {"k"}}, {"", "people", {"id", "name", "age"}}});
}

} // namespace
} // namespace QB::Testing

// A name that a subquery does not give, or that two items may answer to, is marked where it is called by: an aggregate
// without an alias is named after its call, and a table's name alone is ambiguous beside a table of that name of
// another schema. A table that comes deep inside stars leaves the names they give once, and one that comes beside an
// item of its name in another letter case gets a name of its own, since MySQL and MariaDB tell letter case apart only
// where their files do. A key keeps its column when the alias goes.
namespace QB::Testing {
namespace {

std::vector<NameCase> calledNameCases()
{
    const Edit addedInnermost = inLayer("q", inLayer("r", addedFromTree("people")));
    return {
        {"SELECT q.k FROM (SELECT SUM(l.k) FROM l) AS q", {}, "", true},
        {"SELECT q.sum FROM (SELECT SUM(l.k) FROM l) AS q", {}, "3", false, {PostgreSQL}},
        {"SELECT q.sum FROM (SELECT SUM(l.k) FROM l) AS q", {}, "", true, {SQLite, MariaDB}},
        // A star over a join gives the names that are known as often as the server does, whatever else it gives,
        // unless a join by names may merge them.
        {"SELECT q.id FROM (SELECT * FROM (SELECT * FROM people AS p, people AS p2, (SELECT 1 + 1) AS u) AS r) AS q",
         {},
         "",
         true},
        {"SELECT q.id FROM (SELECT * FROM people AS p NATURAL JOIN (SELECT p2.id, 1 + 1 FROM people AS p2) AS u) AS q",
         {},
         "1 2 3 4 5"},
        {"SELECT q.id FROM (SELECT * FROM (SELECT * FROM people AS p) AS r) AS q WHERE q.id > 3", addedInnermost,
         "4 4 4 4 4 5 5 5 5 5"},
        // A key that called a column by the alias that it loses calls it by its expression.
        {"SELECT p.age + 1 AS k, p.id FROM people AS p WHERE p.age > 0 ORDER BY k DESC, p.id", aliased(0, ""),
         "51,4 41,3 31,2 21,1"},
        {"SELECT p.age * 0 AS k, COUNT(*) FROM people AS p WHERE p.age > 0 GROUP BY k", aliased(0, ""), "0,4"},
        // A table's name alone is ambiguous beside a table of that name of another schema.
        {"SELECT o.l.k FROM l, o.l WHERE l.k + 0 > 1", {}, "", true},
        {"SELECT o.l.k FROM l, o.l WHERE l.k = 2", {}, "", true},
        {"SELECT L.k FROM r AS L", addedFromTree("l"), "2 2 3 3"},
        {"SELECT L.k FROM r AS L, l", {}, "", true, {SQLite, MariaDB}},
    };
}

TEST_P(RealServerNames, NamesThatASubqueryOrAnItemMayNotGiveAreMarked)
{
    expectNames(calledNameCases(), namesakeSetup(GetParam()),
                {{"", "l", {"k"}}, {"", "r", {"k"}}, {"", "people", {"id", "name", "age"}}});
}

} // namespace
} // namespace QB::Testing

// The text of "begins with" and its kin is the pattern's text, in which no word is a name.
namespace QB::Testing {
namespace {

Edit beginsWith()
{
    return [](Query& query) {
        query.engine.modify<ELEMSQLConditionExpr>(
            TopLevelQueryComponentElementWhere, query.engine.currentTopLevelQueryComponentLayer(),
            [&](ELEMSQLConditionExpr* where) {
                where->conditions =
                    Tools::SQL::withOperator(std::move(where->conditions), CompareOpBeginsWith, query.engine);
                return true;
            },
            nullptr);
    };
}

TEST_P(RealServerNames, APatternOfBareTextHoldsNoNames)
{
    const std::string sql = "SELECT t2.an FROM t2 WHERE t2.an = 'an'";
    expectNames({{sql, inTurn({beginsWith(), addedFromTree("r")}), "ann ann"},
                 {"SELECT t2.an FROM t2 WHERE t2.an = 't2.an'", inTurn({beginsWith(), renamed("t2", {.alias = "z"})}),
                  "t2.an"}},
                {"CREATE TABLE t2 (an VARCHAR(9))", "INSERT INTO t2 VALUES ('t2.an'), ('ann')"}, {{"", "t2", {"an"}}});
}

} // namespace
} // namespace QB::Testing

// A join by names makes one column of the two that it matches, which a bare star and a bare name take for the left
// side's, or for the right side's under RIGHT, and for neither under FULL. HAVING, GROUP BY and DISTINCT find the other
// column in neither, and are marked where they call it so.
namespace QB::Testing {
namespace {

std::vector<NameCase> mergedColumnCases()
{
    constexpr auto Select = TopLevelQueryComponentElementSelect;
    const std::string joined = "SELECT * FROM jl JOIN jr USING (x)";
    return {
        {joined + " HAVING jr.x > 1", {}, "", true, {MariaDB}},
        {joined + " HAVING jl.x > 1", {}, "2,2,2,3", false, {MariaDB}},
        {"SELECT *, jr.x FROM jl JOIN jr USING (x) HAVING jr.x > 1", removed(Select, 1), "", true, {MariaDB}},
        {"SELECT jr.* FROM jl JOIN jr USING (x) HAVING jr.x > 1", {}, "2,2,3", false, {MariaDB}},
        {"SELECT * FROM jl RIGHT JOIN jr USING (x) HAVING jl.x > 0", {}, "", true, {MariaDB}},
        {"SELECT * FROM jl RIGHT JOIN jr USING (x) HAVING jr.x > 1", {}, "2,2,3,2 5,3,5,-", false, {MariaDB}},
        {"SELECT * FROM jl NATURAL JOIN jr HAVING jr.x > 1", {}, "", true, {MariaDB}},
        {"SELECT x FROM jl JOIN jr USING (x) GROUP BY x HAVING jr.x > 1", {}, "", true, {PostgreSQL, MariaDB}},
        {"SELECT x FROM jl JOIN jr USING (x) GROUP BY x HAVING jl.x > 1", {}, "2"},
        {"SELECT x FROM jl FULL JOIN jr USING (x) GROUP BY x HAVING jl.x > 1", {}, "", true, {PostgreSQL}},
        {joined + " GROUP BY x, w, id, y", {}, "1,1,1,1 2,2,2,3"},
        {"SELECT DISTINCT * FROM jl NATURAL JOIN jr ORDER BY jr.x", {}, "", true, {PostgreSQL}},
        {"SELECT DISTINCT * FROM jl NATURAL JOIN jr ORDER BY jl.x", {}, "1,1,1,1 2,2,2,3"},
    };
}

TEST_P(RealServerNames, AColumnThatAJoinByNamesMergesIsNoColumnOfTheStar)
{
    expectNames(mergedColumnCases(),
                {"CREATE TABLE jl (x INTEGER, w INTEGER)", "CREATE TABLE jr (id INTEGER, x INTEGER, y INTEGER)",
                 "INSERT INTO jl VALUES (1, 1), (2, 2)", "INSERT INTO jr VALUES (1, 1, 1), (2, 2, 3), (3, 5, 5)"},
                {{"", "jl", {"x", "w"}}, {"", "jr", {"id", "x", "y"}}});
}

} // namespace
} // namespace QB::Testing
