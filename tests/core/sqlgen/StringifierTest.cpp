/*
 * Tests the SQL text that a tree of query components is turned into, dialect by dialect. Small
 * helpers build columns, conditions and sources, the fixture holds one statement to hang them in,
 * and each test compares the printed text, or the character ranges recorded while printing, with
 * what it expects. Components own their children through unique pointers but refer to sources and
 * aliased columns by plain address, so tests take such addresses before they move the owner into
 * the tree.
 */
#include "core/model/Components.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "support/Hooks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace QB {
namespace {

using std::make_unique;
using Column = std::unique_ptr<SQLAbstractColumnComponent>;

// The order matters: the row limit test derives its column of expected texts from a dialect's
// index here, and counts on the two MySQL dialects coming first.
constexpr std::array Dialects{DatabaseTypeMySQL,  DatabaseTypeMariaDB,   DatabaseTypePostgreSQL,
                              DatabaseTypeSQLite, DatabaseTypeSQLServer, DatabaseTypeOracle};

Column text(std::string expression)
{
    return make_unique<SQLAnyExpressionColumnComponent>(std::move(expression));
}

// The name "*" turns into the wildcard flag with an empty name. The source is referred to by its
// component, not by the node, so it holds while nodes are moved about in the tree.
std::unique_ptr<SQLFieldColumnComponent> field(NamePath path, const std::string& name,
                                               const SourceNode* source = nullptr)
{
    auto column = make_unique<SQLFieldColumnComponent>();
    column->path = std::move(path);
    column->isWildcard = name == "*";
    column->name = column->isWildcard ? "" : name;
    column->source = source ? source->value.get() : nullptr;
    return column;
}

// Builds a comparison with one value on its right. Operators that take more get them appended to
// right->values afterwards; those that take none are given a null column.
std::unique_ptr<SQLCompareConditionComponent> compare(Column left, CompareOp op, Column right)
{
    auto comparison = make_unique<SQLCompareConditionComponent>(op);
    comparison->left = make_unique<SQLConditionValueComponent>(std::move(left));
    comparison->right = make_unique<SQLConditionValueComponent>(std::move(right));
    return comparison;
}

SourceSlot table(NamePath path, std::string name, std::string alias = {})
{
    auto node = make_unique<SourceNode>(make_unique<SQLIdentifierSourceComponent>(std::move(path), std::move(name)));
    node->value->alias = std::move(alias);
    return node;
}

// The condition is optional and is kept whatever the join type; whether it gets written is decided
// when the join is printed.
SourceSlot join(SourceSlot left, JoinType type, SourceSlot right, ConditionSlot on = {})
{
    auto component = make_unique<SQLJoinSourceNodeComponent>(type);
    component->conditions = std::move(on);
    return make_unique<SourceNode>(std::move(component), std::move(left), std::move(right));
}

class Stringifier : public testing::Test {
protected:
    // The current schema is "shop" throughout, so a table in that schema may lose its qualifier in
    // the expected texts.
    std::string sql(DatabaseType type = DatabaseTypeMySQL) const { return stringifyComponent(&query, {type}, "shop"); }

    // Returns what follows the first occurrence of the keyword. The keyword has to occur: the
    // position is not checked, and adding to npos would wrap round to a place near the start of
    // the text.
    std::string after(const std::string& keyword, DatabaseType type = DatabaseTypeMySQL) const
    {
        const std::string whole = sql(type);
        return whole.substr(whole.find(keyword) + keyword.size());
    }

    Testing::Hooks hooks;
    SQLSelectStmtComponent query;
};

TEST_F(Stringifier, WritesAWholeStatementInEveryDialect)
{
    query.from.root = table({"shop"}, "customers", "c");
    const SourceNode* customers = query.from.root.get();
    query.select.modifier = "DISTINCT";
    query.select.columns.push_back(field({}, "id", customers));
    auto count = field({}, "*");
    count->aggregate = "COUNT";
    count->alias = "n";
    auto byCount = field({}, "n");
    // The address is taken while count is still at hand; moving the pointer into the select list
    // further down leaves the column itself where it is. Through this link the sort column prints
    // as the alias n.
    byCount->aliasColumn = count.get();
    byCount->setOrderDirection(OrderDirectionDescending);
    query.select.columns.push_back(std::move(count));
    query.where.conditions = compare(field({}, "id", customers), CompareOpGreater, text("10"));
    query.groupBy.columns.push_back(field({}, "id", customers));
    query.orderBy.columns.push_back(std::move(byCount));
    query.limit.rowCount = 5;

    const std::string rest = "\nWHERE\n\tc.id > 10\nGROUP BY\n\tc.id\nORDER BY\n\tn DESC\n";
    for (const auto type : {DatabaseTypeMySQL, DatabaseTypeMariaDB, DatabaseTypePostgreSQL, DatabaseTypeSQLite})
        EXPECT_EQ(sql(type), "SELECT DISTINCT\n\tc.id,\n\tCOUNT(*) AS n\nFROM\n\tcustomers AS c" + rest + "LIMIT 5");
    // Unlike the others, SQL Server keeps the schema of the table even though it is the current
    // one. Its FETCH also needs an OFFSET before it, hence the OFFSET 0 ROWS for a query that
    // skips nothing.
    EXPECT_EQ(sql(DatabaseTypeSQLServer), "SELECT DISTINCT\n\tc.id,\n\tCOUNT(*) AS n\nFROM\n\tshop.customers AS c" +
                                              rest + "OFFSET 0 ROWS\nFETCH NEXT 5 ROWS ONLY");
    EXPECT_EQ(sql(DatabaseTypeOracle),
              "SELECT DISTINCT\n\tc.id,\n\tCOUNT(*) n\nFROM\n\tcustomers c" + rest + "FETCH FIRST 5 ROWS ONLY");
    EXPECT_EQ(sql(DatabaseTypeMongoDB), "");
    // A type that has no generator yields a null pointer, so a caller that does not choose the
    // type itself has to check before use.
    EXPECT_EQ(QBQueryComponentStringifier::create({DatabaseType(7)}), nullptr);

    // With a formatter installed, each name is quoted by itself, aliases and qualifiers included,
    // so c.id becomes `c`.`id` and not `c.id`. The wildcard and the aggregate stay bare.
    Callback::formatIdentifier = [](const std::string& name, DatabaseType, int) { return "`" + name + "`"; };
    EXPECT_EQ(sql(),
              "SELECT DISTINCT\n\t`c`.`id`,\n\tCOUNT(*) AS `n`\nFROM\n\t`customers` AS `c`\nWHERE\n\t`c`.`id` > 10"
              "\nGROUP BY\n\t`c`.`id`\nORDER BY\n\t`n` DESC\nLIMIT 5");
}

TEST_F(Stringifier, WritesRowLimits)
{
    // No order is written that ORDER BY does not hold: a row limit that needs one is marked instead.
    query.from.root = table({}, "t");
    // An offset or a row count of -1 means that none is set. With an offset of 20 and no row
    // count, MySQL and SQLite still need a LIMIT, as their grammar has no OFFSET alone: the first
    // gets the largest count there is, the second -1, which it reads as unlimited.
    const struct {
        int offset;
        int rowCount;
        std::array<std::string, 5> texts; // MySQL and MariaDB, PostgreSQL, SQLite, SQL Server, Oracle
    } cases[] = {
        {-1, -1, {}},
        {-1,
         10,
         {"\nLIMIT 10", "\nLIMIT 10", "\nLIMIT 10", "\nOFFSET 0 ROWS\nFETCH NEXT 10 ROWS ONLY",
          "\nFETCH FIRST 10 ROWS ONLY"}},
        {20,
         10,
         {"\nLIMIT 20, 10", "\nLIMIT 10\nOFFSET 20", "\nLIMIT 10\nOFFSET 20",
          "\nOFFSET 20 ROWS\nFETCH NEXT 10 ROWS ONLY", "\nOFFSET 20 ROWS\nFETCH NEXT 10 ROWS ONLY"}},
        {20,
         -1,
         {"\nLIMIT 20, 18446744073709551615/* 2^64-1 */", "\nOFFSET 20", "\nLIMIT -1\nOFFSET 20", "\nOFFSET 20 ROWS",
          "\nOFFSET 20 ROWS"}},
    };
    for (const auto& each : cases) {
        query.limit.offset = each.offset;
        query.limit.rowCount = each.rowCount;
        // Six dialects share five texts: indexes 0 and 1 (MySQL, MariaDB) both give text 0,
        // PostgreSQL at 2 gives text 1, and Oracle at 5 gives text 4.
        for (int index = 0; index < std::ssize(Dialects); ++index)
            EXPECT_EQ(sql(Dialects[index]), "SELECT\n\t*\nFROM\n\tt" + each.texts[std::max(index - 1, 0)]);
    }

    query.limit = {};
    // Zero is a limit like any other and has to be written; only a negative count stands for none.
    // The return option is given in small letters and comes out in capitals.
    query.limit.rowCount = 0;
    query.limit.isPercent = true;
    query.limit.returnOption = "with ties";
    EXPECT_EQ(sql(DatabaseTypeOracle), "SELECT\n\t*\nFROM\n\tt\nFETCH FIRST 0 PERCENT ROWS WITH TIES");
    query.orderBy.columns.push_back(text("2"));
    EXPECT_EQ(sql(DatabaseTypeOracle), "SELECT\n\t*\nFROM\n\tt\nORDER BY\n\t2\nFETCH FIRST 0 PERCENT ROWS WITH TIES");
}

TEST_F(Stringifier, WritesEveryOperator)
{
    // These stand in the order of Array::CompareOperatorList, with which the loop below pairs them
    // by position, so a new operator needs its text at the same place here.
    const std::string expected[] = {
        "x = 1",
        "x <> 1",
        "x < 1",
        "x <= 1",
        "x > 1",
        "x >= 1",
        "x LIKE 1",
        "x NOT LIKE 1",
        "x LIKE '%1%'",
        "x NOT LIKE '%1%'",
        "x LIKE '1%'",
        "x NOT LIKE '1%'",
        "x LIKE '%1'",
        "x NOT LIKE '%1'",
        "x IS NULL",
        "x IS NOT NULL",
        "x = ''",
        "x <> ''",
        "x BETWEEN 1 AND 2",
        "x NOT BETWEEN 1 AND 2",
        "x IN (1,2,3)",
        "x NOT IN (1,2,3)",
        "x 1",
    };
    const auto comparison = compare(text("x"), CompareOpEqual, text("1"));
    // The right side holds three values for every operator, and each uses as many as it takes:
    // none for IS NULL, the first for = and LIKE, two for BETWEEN and all three for IN.
    comparison->right->values.push_back(text("2"));
    comparison->right->values.push_back(text("3"));
    for (const DatabaseType type : Dialects) {
        for (int index = 0; const CompareOp op : Array::CompareOperatorList) {
            comparison->compareOp = op;
            std::string text = expected[index++];
            // In Oracle an empty text is NULL, and the = of MySQL and SQL Server would take a blank for empty.
            const bool isEmptiness = op == CompareOpIsEmpty || op == CompareOpIsNotEmpty;
            if (isEmptiness && type == DatabaseTypeOracle)
                text = op == CompareOpIsEmpty ? "x IS NULL" : "x IS NOT NULL";
            else if (isEmptiness && isMySQLFamily(type))
                text = op == CompareOpIsEmpty ? "x LIKE ''" : "x NOT LIKE ''";
            else if (isEmptiness && type == DatabaseTypeSQLServer)
                text = op == CompareOpIsEmpty ? "DATALENGTH(x) = 0" : "DATALENGTH(x) <> 0";
            EXPECT_EQ(stringifyComponent(comparison.get(), {type}, ""), text);
        }
    }

    const auto generator = QBQueryComponentStringifier::create({DatabaseTypeSQLite});
    // Printed by itself, a value list does not know its operator: it is joined by commas unless
    // the property asks for the form of BETWEEN, which takes the first two values and leaves out
    // the 3.
    EXPECT_EQ(generator->stringify(comparison->right.get()), "1,2,3");
    generator->addProperty("SQLConditionValueListMode", 2);
    generator->addProperty("SQLConditionValueListMode", 1);
    EXPECT_EQ(generator->stringify(comparison->right.get()), "1 AND 2");
    // Neither operand is set here. The comparison still prints, with a blank where the left side
    // would end and an empty list on the right.
    EXPECT_EQ(generator->stringify(make_unique<SQLCompareConditionComponent>(CompareOpNotInList).get()), " NOT IN ()");
}

TEST_F(Stringifier, TypedTextCannotEscapeItsPlace)
{
    // Each character of the text means itself, also those that a pattern reads as wildcards or escapes.
    query.where.conditions = compare(text("x"), CompareOpContains, text(R"(O'B\_% -- )"));
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypePostgreSQL), R"(x LIKE '%O''B\\\_\% -- %')");
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypeMariaDB), R"(x LIKE '%O''B\\\\\\_\\% -- %')");
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypeSQLite), R"(x LIKE '%O''B\\\_\% -- %' ESCAPE '\')");
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypeOracle), R"(x LIKE '%O''B\\\_\% -- %' ESCAPE '\')");
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypeSQLServer), R"(x LIKE '%O''B\[_][%] -- %')");
    // Without a wildcard in the text, no ESCAPE clause is needed where a backslash is no escape.
    query.where.conditions = compare(text("x"), CompareOpEndsWith, text(R"(a\b[)"));
    // SQLite reads this backslash as itself. SQL Server would take the [ for the start of a set,
    // so it becomes [[], and PostgreSQL, where a backslash escapes by default, needs it doubled.
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypeSQLite), R"(x LIKE '%a\b[')");
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypeSQLServer), R"(x LIKE '%a\b[[]')");
    EXPECT_EQ(after("WHERE\n\t", DatabaseTypePostgreSQL), R"(x LIKE '%a\\b[')");

    // The left operand ends in a line comment, which would swallow the operator if no line break
    // followed. On the right, the dashes stand inside a literal and a block comment, so nothing
    // has to be broken there.
    query.where.conditions = compare(text("x -- why"), CompareOpEqual, text("'--' /* -- */"));
    EXPECT_EQ(after("WHERE\n\t"), "x -- why\n\t = '--' /* -- */");
}

/// A custom condition: text that stands for a whole condition.
ConditionSlot custom(std::string expression, LogicOp logicOp = LogicOpNone, bool isNegated = false)
{
    auto condition = make_unique<SQLConditionValueComponent>(text(std::move(expression)));
    condition->logicOp = logicOp;
    condition->isNegated = isNegated;
    return condition;
}

// The connective between two conditions belongs to the second: its logicOp says how it joins the
// one before it.
ConditionSlot chain(ConditionSlot first, ConditionSlot second)
{
    first->next = std::move(second);
    return first;
}

// Makes layouts comparable by turning each run of tabs, line breaks and blanks into one blank.
// Text taken from after WHERE therefore starts with a blank, which the expected texts get added in
// front.
std::string oneLine(std::string text)
{
    std::ranges::replace(text, '\t', ' ');
    std::ranges::replace(text, '\n', ' ');
    for (std::size_t at; (at = text.find("  ")) != text.npos;)
        text.erase(at, 1);
    return text;
}

TEST_F(Stringifier, TypedTextBindsAsItsRowShowsAndKeepsItsFormWhereItDoes)
{
    const auto connected = [](ConditionSlot condition, LogicOp logicOp) {
        condition->logicOp = logicOp;
        return condition;
    };
    const auto between = [](std::string low, std::string high) {
        auto comparison = compare(text("y"), CompareOpBetween, text(std::move(low)));
        comparison->right->values.push_back(text(std::move(high)));
        return comparison;
    };
    struct Case {
        // A function rather than a finished tree, because the query takes ownership of the
        // conditions and every case is needed anew for each dialect.
        std::function<ConditionSlot()> conditions;
        std::string where;
    };
    // Brackets appear only where the typed text would otherwise be torn apart. "y = 2 OR z = 3"
    // needs them before AND but not after OR; a lower bound "1 AND 2" needs them because BETWEEN
    // would take its AND, while the upper bound "3 + 4" does not.
    const Case cases[] = {
        {[&] {
             return chain(custom("y = 2 OR z = 3"),
                          connected(compare(text("x"), CompareOpEqual, text("1")), LogicOpAnd));
         },
         "(y = 2 OR z = 3) AND x = 1"},
        {[&] { return chain(compare(text("x"), CompareOpEqual, text("1")), custom("y = 2 OR z = 3", LogicOpOr)); },
         "x = 1 OR y = 2 OR z = 3"},
        {[&] { return chain(compare(text("x"), CompareOpEqual, text("1")), custom("y = 2 AND z = 3", LogicOpOr)); },
         "x = 1 OR y = 2 AND z = 3"},
        {[&] { return custom("y = 2 AND z = 3", LogicOpNone, true); }, "NOT (y = 2 AND z = 3)"},
        {[&] { return custom("NOT y = 2", LogicOpNone, true); }, "NOT NOT y = 2"},
        {[&] { return custom("EXISTS (SELECT 1) OR y", LogicOpNone, false); }, "EXISTS (SELECT 1) OR y"},
        {[&] { return compare(text("y"), CompareOpEqual, text("2 OR z = 3")); }, "y = (2 OR z = 3)"},
        {[&] { return compare(text("y"), CompareOpEqual, text("-2 * (1 + z)")); }, "y = -2 * (1 + z)"},
        {[&] { return compare(text("a OR b"), CompareOpIsNull, nullptr); }, "(a OR b) IS NULL"},
        {[&] { return between("1 AND 2", "3 + 4"); }, "y BETWEEN (1 AND 2) AND 3 + 4"},
        {[&] { return compare(text("y"), CompareOpCustom, text("% 2 = 0 OR y = 1")); }, "y % 2 = 0 OR y = 1"},
        {[&] {
             // The text of a custom operator runs on from its left operand, so the OR in it splits
             // the whole comparison. The brackets therefore enclose y as well, not just the typed
             // part.
             return chain(compare(text("y"), CompareOpCustom, text("% 2 = 0 OR y = 1")),
                          connected(compare(text("x"), CompareOpEqual, text("1")), LogicOpAnd));
         },
         "(y % 2 = 0 OR y = 1) AND x = 1"},
    };
    for (const DatabaseType type : Dialects) {
        for (const Case& each : cases) {
            query.where.conditions = each.conditions();
            EXPECT_EQ(oneLine(after("WHERE", type)), " " + each.where) << type;
        }
    }

    // What binds looser than AND is the dialect's to say.
    query.where.conditions =
        chain(custom("a || b"), connected(compare(text("x"), CompareOpEqual, text("1")), LogicOpAnd));
    // In the MySQL family || is a logical OR and binds looser than AND; in PostgreSQL it joins
    // strings and binds tighter, so the text can stay bare.
    EXPECT_EQ(oneLine(after("WHERE", DatabaseTypeMariaDB)), " (a || b) AND x = 1");
    EXPECT_EQ(oneLine(after("WHERE", DatabaseTypePostgreSQL)), " a || b AND x = 1");
    query.where.conditions =
        chain(custom("a XOR b"), connected(compare(text("x"), CompareOpEqual, text("1")), LogicOpAnd));
    // XOR ranks between AND and OR in MySQL, so without brackets the AND would take b for itself.
    EXPECT_EQ(oneLine(after("WHERE", DatabaseTypeMySQL)), " (a XOR b) AND x = 1");
}

TEST_F(Stringifier, TypedOperandsAreBracketedByTheDialectsPrecedence)
{
    // Takes at least one value, since at(0) throws on an empty list. The first goes in through
    // compare and the others are appended.
    const auto listed = [](Column left, CompareOp op, std::vector<std::string> values) {
        auto comparison = compare(std::move(left), op, text(values.at(0)));
        for (std::size_t index = 1; index < values.size(); ++index)
            comparison->right->values.push_back(text(values[index]));
        return comparison;
    };
    struct Case {
        std::function<ConditionSlot()> condition;
        std::string mysql;  ///< comparisons on one level from left to right, LIKE, IN and BETWEEN tighter
        std::string sqlite; ///< `<` tighter than `=` and LIKE
    };
    // Whether an operand needs brackets depends on its side too. On one level read from left to
    // right, "f = x > 5" would mean (f = x) > 5, so MySQL needs brackets on the right, while "x >
    // 5 = f" already groups as intended. SQLite ranks > above = and needs them in neither.
    const Case cases[] = {
        {[&] { return compare(text("f"), CompareOpEqual, text("x > 5")); }, "f = (x > 5)", "f = x > 5"},
        {[&] { return compare(text("x > 5"), CompareOpEqual, text("f")); }, "x > 5 = f", "x > 5 = f"},
        {[&] {
             // Where IN binds tighter than =, the bare text would compare f with the result of 1
             // IN (0,1). On SQLite's shared level the = comes first anyway.
             return listed(text("f = 1"), CompareOpInList, {"0", "1"});
         },
         "(f = 1) IN (0,1)", "f = 1 IN (0,1)"},
        {[&] {
             // With BETWEEN above <, the range would end at x and its result be compared with 5.
             // SQLite ranks < higher, so there x < 5 is the upper bound as it stands.
             return listed(text("x"), CompareOpBetween, {"0", "x < 5"});
         },
         "x BETWEEN 0 AND (x < 5)", "x BETWEEN 0 AND x < 5"},
        {[&] {
             // The reverse of the case before: SQLite has LIKE on the level of BETWEEN and would
             // apply it to the finished range.
             return listed(text("x"), CompareOpNotBetween, {"0", "y LIKE 'a'"});
         },
         "x NOT BETWEEN 0 AND y LIKE 'a'", "x NOT BETWEEN 0 AND (y LIKE 'a')"},
        {[&] { return compare(text("y LIKE 'a%'"), CompareOpLess, text("f")); }, "y LIKE 'a%' < f",
         "(y LIKE 'a%') < f"},
        {[&] { return compare(text("f"), CompareOpEqual, text("y NOT IN (1)")); }, "f = y NOT IN (1)",
         "f = (y NOT IN (1))"},
        {[&] { return compare(text("f"), CompareOpEqual, text("NOT f")); }, "f = (NOT f)", "f = NOT f"},
        {[&] { return compare(text("f IS NULL"), CompareOpLike, text("'0'")); }, "(f IS NULL) LIKE '0'",
         "f IS NULL LIKE '0'"},
    };
    for (const Case& each : cases) {
        query.where.conditions = each.condition();
        EXPECT_EQ(oneLine(after("WHERE", DatabaseTypeMariaDB)), " " + each.mysql);
        EXPECT_EQ(oneLine(after("WHERE", DatabaseTypeMySQL)), " " + each.mysql);
        EXPECT_EQ(oneLine(after("WHERE", DatabaseTypeSQLite)), " " + each.sqlite);
    }
}

TEST_F(Stringifier, WritesNestedChainsWithTheirRanges)
{
    auto isNull = compare(text("c"), CompareOpIsNull, nullptr);
    isNull->isNegated = true;
    isNull->logicOp = LogicOpOr;
    auto bracket = make_unique<SQLBracketedConditionComponent>();
    bracket->logicOp = LogicOpAnd;
    bracket->conditions = compare(text("b"), CompareOpEqual, text("2"));
    bracket->conditions->next = std::move(isNull);
    query.where.conditions = compare(text("a"), CompareOpEqual, text("1"));
    query.where.conditions->next = std::move(bracket);
    // Ranges are looked up by component address and range name, so the address of the first
    // condition is kept from here on.
    const SQLAbstractConditionComponent* first = query.where.conditions.get();

    const std::string chain = "a = 1 AND\n\t(\n\t\tb = 2 OR\n\t\tNOT c IS NULL\n\t)";
    for (const DatabaseType type : Dialects) {
        const auto generator = QBQueryComponentStringifier::create({type});
        const std::string whole = generator->stringify(&query);
        // The first condition of a chain answers for three ranges: the whole chain, itself alone,
        // and the connective after it, although that AND is stored as the logicOp of the bracket.
        // A range that was not recorded makes at() throw.
        const auto part = [&](ComponentRangeName name) {
            const QBRange range = generator->componentRanges().at({first, name});
            return whole.substr(range.start, range.length);
        };
        // Oracle takes no SELECT without FROM before 23ai, and reads its table of one row as an item.
        const std::string from = type == DatabaseTypeOracle ? "\nFROM\n\tDUAL" : "";
        EXPECT_EQ(whole, "SELECT\n\t*" + from + "\nWHERE\n\t" + chain);
        EXPECT_EQ(part(ComponentRangeNameWhole), chain);
        EXPECT_EQ(part(ComponentRangeNameCondition), "a = 1");
        EXPECT_EQ(part(ComponentRangeNameConnective), "AND");
    }
}

TEST_F(Stringifier, RecordsTheRangesOfAJoin)
{
    auto on = compare(field({"a"}, "x"), CompareOpEqual, field({"b"}, "y"));
    const auto* comparison = on.get();
    query.from.root = join(table({}, "a"), JoinTypeInner, table({}, "b"), std::move(on));
    const SourceNode& root = *query.from.root;

    for (const DatabaseType type : Dialects) {
        const auto generator = QBQueryComponentStringifier::create({type});
        EXPECT_EQ(generator->stringify(&query), "SELECT\n\t*\nFROM\n\ta\n\tINNER JOIN\n\tb\n\tON\n\t\ta.x = b.y");
        const ComponentRanges ranges = generator->componentRanges();
        // Each range is a start and a length in the whole text. "SELECT\n\t*\nFROM\n\t" takes 16
        // characters, so a is at 16. The keyword's range begins with its line break and tab, 2 +
        // 10 characters from 17 on; the next break and tab belong to none of the parts, so b is at
        // 31. The ON part starts at 32 and its 16 characters end at 48, the length of the
        // statement. The keys are spelt out as numbers, so renumbering the range names shows up
        // here.
        const ComponentRanges expected{
            {{&query, 0}, {0, 48}},
            {{root.value.get(), 0}, {16, 32}},
            {{root.value.get(), 10001}, {16, 1}},
            {{root.value.get(), 10000}, {17, 12}},
            {{root.value.get(), 10002}, {31, 1}},
            {{root.value.get(), 10003}, {32, 16}},
            {{root.left->value.get(), 0}, {16, 1}},
            {{root.right->value.get(), 0}, {31, 1}},
            {{comparison, 0}, {39, 9}},
            {{comparison, 11000}, {39, 9}},
        };
        // Only the listed ranges are compared; further ones that the generator records do not fail
        // the test.
        for (const auto& [key, range] : expected)
            EXPECT_EQ(ranges.at(key), range) << key.second;
    }
}

TEST_F(Stringifier, WritesEveryKindOfSource)
{
    for (const DatabaseType type : Dialects) {
        SCOPED_TRACE(type);
        const std::string as = type == DatabaseTypeOracle ? " " : " AS ";
        const std::string orders = (type == DatabaseTypeSQLServer ? "shop.orders" : "orders") + as + "o";
        const std::string customers = "customers" + as + "c";
        // One generator prints all the variants below, so this also checks that nothing from an
        // earlier statement leaks into the next.
        const auto generator = QBQueryComponentStringifier::create({type});
        generator->setCurrentSchema("shop");
        const auto from = [&] {
            const std::string whole = generator->stringify(&query);
            // "FROM\n\t" is 6 characters long. The first match is the outer FROM, also when a
            // subquery brings its own.
            return whole.substr(whole.find("FROM\n\t") + 6);
        };

        query.from.root = join(table({"shop"}, "orders", "o"), JoinTypeInner, table({}, "customers", "c"),
                               compare(field({"o"}, "customer_id"), CompareOpEqual, field({"c"}, "id")));
        // The reference has to be fetched again for each dialect, because the assignment above
        // destroys the tree of the previous round.
        auto& component = static_cast<SQLJoinSourceNodeComponent&>(*query.from.root->value);
        EXPECT_EQ(from(), orders + "\n\tINNER JOIN\n\t" + customers + "\n\tON\n\t\to.customer_id = c.id");
        // For "orders AS o", for example, the keyword's range starts at 16 + 11 = 27, directly
        // behind the alias.
        const int afterOrders = static_cast<int>(std::string("SELECT\n\t*\nFROM\n\t").size() + orders.size());
        EXPECT_EQ(generator->componentRanges().at({&component, ComponentRangeNameJoinKeyword}),
                  (QBRange{afterOrders, 12}));

        // The condition of the former inner join is still in place; a comma leaves it unwritten.
        component.joinType = JoinTypeComma;
        EXPECT_EQ(from(), orders + ",\n\t" + customers);

        component.joinType = JoinTypeCustom;
        component.operatorText = "STRAIGHT_JOIN";
        component.usingMode = true;
        component.conditions = make_unique<SQLConditionValueComponent>(text("id, code"));
        EXPECT_EQ(from(), orders + "\n\tSTRAIGHT_JOIN\n\t" + customers + "\n\tUSING (id, code)");

        // These take no condition: one they had stays unwritten.
        component.usingMode = false;
        component.conditions = compare(field({"o"}, "customer_id"), CompareOpEqual, field({"c"}, "id"));
        // The keywords are recognised in capitals and small letters alike, but written just as
        // they were typed.
        for (const char* text : {"NATURAL JOIN", "natural left join", "CROSS APPLY"}) {
            component.operatorText = text;
            EXPECT_EQ(from(), orders + "\n\t" + text + "\n\t" + customers);
        }

        component.joinType = JoinTypeLeft;
        component.conditions.reset();
        // The join moves into the bracket as its left child, and everything inside is indented by
        // one more tab.
        query.from.root =
            make_unique<SourceNode>(make_unique<SQLBracketedSourceNodeComponent>(), std::move(query.from.root));
        // Waiting for its condition, it does not turn into a NATURAL one.
        EXPECT_EQ(from(), "(\n\t\t" + orders + "\n\t\tLEFT JOIN\n\t\t" + customers + "\n\t)");

        auto subquery = make_unique<SQLSubquerySourceComponent>();
        subquery->alias = "s";
        subquery->statement = make_unique<SQLSelectStmtComponent>();
        subquery->statement->from.root = table({}, "t");
        query.from.root = make_unique<SourceNode>(std::move(subquery));
        EXPECT_EQ(from(), "(\n\t\tSELECT\n\t\t\t*\n\t\tFROM\n\t\t\tt\n\t)" + as + "s");
    }
}

TEST_F(Stringifier, LeavesOutTheCurrentSchemaOnlyWhenItIsTheOnlyOne)
{
    // The first path names a schema and a table, so its "shop" can go. In the second the single
    // name qualifies the field directly and stays, although it is spelt like the current schema.
    query.select.columns.push_back(field({"shop", "orders"}, "f"));
    query.select.columns.push_back(field({"shop"}, "f"));
    query.from.root = table({"shop"}, "orders");
    EXPECT_EQ(sql(), "SELECT\n\torders.f,\n\tshop.f\nFROM\n\torders");

    // A second schema among the sources is enough to bring the qualifier back, in the select list
    // as well as in FROM, though neither the columns nor the first table have changed.
    query.from.root = join(std::move(query.from.root), JoinTypeComma, table({"db", "other"}, "t"));
    EXPECT_EQ(sql(), "SELECT\n\tshop.orders.f,\n\tshop.f\nFROM\n\tshop.orders,\n\tdb.other.t");
}

TEST_F(Stringifier, KeepsTheQualifierOfAFieldThatAnAliasWouldHide)
{
    query.from.root = table({}, "t");
    const SourceNode* source = query.from.root.get();
    query.select.implicitSourceBinding = true;
    query.select.columns.push_back(field({"t"}, "b", source));
    // The alias differs from the column a only in case. A bare a in ORDER BY would sort by this
    // alias, that is by b, so the field is written t.a there. In the select list, where aliases do
    // not count, it stays bare, as does b, which no alias hides.
    query.select.columns.back()->alias = "A";
    query.select.columns.push_back(field({"t"}, "a", source));
    query.orderBy.columns.push_back(field({"t"}, "a", source));
    query.orderBy.columns.push_back(field({"t"}, "b", source));
    EXPECT_EQ(sql(), "SELECT\n\tb AS A,\n\ta\nFROM\n\tt\nORDER BY\n\tt.a,\n\tb");
}

TEST_F(Stringifier, OutsideABracketWithAnAliasPostgreSQLKnowsItsSourcesOnlyByThatAlias)
{
    // a, ((c AS k INNER JOIN d ON k.x = d.y) AS j CROSS JOIN e) AS o
    auto inner = join(table({}, "c", "k"), JoinTypeInner, table({}, "d"));
    // Both nodes keep their addresses while the join is wrapped in two brackets below, so these
    // pointers can still bind the condition and the columns.
    const SourceNode* c = inner->left.get();
    const SourceNode* d = inner->right.get();
    static_cast<SQLJoinSourceNodeComponent&>(*inner->value).conditions =
        compare(field({"k"}, "x", c), CompareOpEqual, field({"d"}, "y", d));
    auto bracket = make_unique<SourceNode>(make_unique<SQLBracketedSourceNodeComponent>(), std::move(inner));
    bracket->value->alias = "j";
    auto outer = make_unique<SourceNode>(make_unique<SQLBracketedSourceNodeComponent>(),
                                         join(std::move(bracket), JoinTypeCross, table({}, "e")));
    outer->value->alias = "o";
    query.from.root = join(table({}, "a"), JoinTypeComma, std::move(outer));
    query.select.columns.push_back(field({"a"}, "x", query.from.root->left.get()));
    query.select.columns.push_back(field({"d"}, "y", d));
    query.select.columns.push_back(field({"k"}, "*", c));

    const std::string from = "\nFROM\n\ta,\n\t(\n\t\t(\n\t\t\tc AS k\n\t\t\tINNER JOIN\n\t\t\td\n\t\t\tON"
                             "\n\t\t\t\tk.x = d.y\n\t\t) AS j\n\t\tCROSS JOIN\n\t\te\n\t) AS o";
    // From outside, d lies behind j and then o, and the outermost alias is the one written: o.y.
    // The condition inside the bracket keeps k and d. The wildcard stays k.*, since o.* would
    // bring in the columns of d and e as well.
    EXPECT_EQ(sql(DatabaseTypePostgreSQL), "SELECT\n\ta.x,\n\to.y,\n\tk.*" + from);
    EXPECT_EQ(sql(DatabaseTypeSQLite), "SELECT\n\ta.x,\n\td.y,\n\tk.*" + from);
}

TEST_F(Stringifier, AFieldWhoseTargetIsGonePrintsAsUnbound)
{
    query.from.root = table({}, "orders", "o");
    query.select.columns.push_back(text("1"));
    auto key = field({"orders"}, "id", query.from.root.get());
    // The sort column now refers to a source and to a select column, and owns neither.
    key->aliasColumn = query.select.columns[0].get();
    query.orderBy.columns.push_back(std::move(key));

    // Both targets are destroyed while the field still refers to them. The new source may even get
    // the address just freed, yet the field must not bind to it, and prints from its own path and
    // name.
    query.select.columns.clear();
    query.from.root.reset();
    query.from.root = table({}, "customers", "c");
    EXPECT_EQ(after("ORDER BY\n\t"), "orders.id");
}

TEST_F(Stringifier, VeryLongClausesPrintAndDieWithoutExhaustingTheStack)
{
    constexpr int Length = 100'000;
    query.from.root = table({}, "t");
    // Points at the empty slot at the end of the chain, so that each condition is appended without
    // walking the ones before it.
    ConditionSlot* end = &query.where.conditions;
    for (int index = 0; index < Length; ++index) {
        // Each round puts the tree so far on the left of a new join, which ends in a depth of
        // 100,000. Printing it, and destroying it together with the fixture, must therefore not
        // recurse once per level.
        query.from.root = join(std::move(query.from.root), JoinTypeCross, table({}, "t"));
        *end = make_unique<SQLConditionValueComponent>(text("a"));
        (*end)->logicOp = LogicOpOr;
        end = &(*end)->next;
    }
    // SELECT, FROM and the first table account for 3 line breaks, each join for 2, WHERE and the
    // first condition for 2, and each further condition for 1: 3 + 2n + 2 + (n - 1) = 3n + 4.
    EXPECT_EQ(std::ranges::count(sql(), '\n'), 3 * Length + 4);
}

} // namespace
} // namespace QB
