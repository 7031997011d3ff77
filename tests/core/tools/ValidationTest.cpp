#include "core/tools/Validation.h"

#include "core/tools/ConditionEdits.h"
#include "core/tools/Editing.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/SourceEdits.h"

namespace QB::Testing {
namespace {

using namespace Tools::Validation;

/// A query, and what its select list and WHERE clause are to show: their texts or their marks.
struct SelectAndWhere {
    const char* sql;
    const char* select;
    const char* where;
};

class Validation : public Editing {
protected:
    /// The number of each row's reason, or `-`.
    std::string columnMarks(Element element)
    {
        const InvalidComponents invalid = invalidateRefComponents(element, engine(), this);
        std::string marks;
        const Rows list = rows(element);
        for (const auto* row : list.layout.layoutItemList())
            marks += markOf(invalid, row->component.id());
        return marks;
    }

    /// The same, with two signs for each row that has a condition.
    std::string operandMarks(const Rows& chain, Element element)
    {
        const InvalidOperands invalid =
            invalidateConditionComponents(chain.layout.conditionRoot(), element, engine(), this);
        std::string marks;
        for (const auto* row : chain.layout.layoutItemList()) {
            if (!row->component)
                continue;
            marks += marks.empty() ? "" : " ";
            for (const auto side : {OperandPlace::Left, OperandPlace::Right})
                marks += markOf(invalid, {row->component.id(), side});
        }
        return marks;
    }

    /// Lists the fields of these tables of the shop, which the engine was not asked for.
    void fetchFields(const std::vector<std::string>& tables)
    {
        for (const std::string& name : tables)
            engine()->addRefreshIdentifierCandidateChildrenRequest({Schema, name}, false);
        engine()->refreshRequestedIdentifierCandidateChildren(false);
    }

    template <class Map>
    static char markOf(const Map& invalid, const typename Map::key_type& key)
    {
        return invalid.contains(key) ? static_cast<char>('0' + invalid.at(key)) : '-';
    }
};

TEST_P(Validation, FieldsAreCheckedAgainstTheirSources)
{
    // The bare x is a field of a, b and c; the shop does not list the table unknown.
    load("SELECT a.x, a.nothing, a.*, nowhere.x, x, unknown.x, u.x, j.x, q.n, 1 "
         "FROM a, unknown, f() u, (b, c) j, (SELECT 1 AS n) q");
    EXPECT_EQ(columnMarks(Select), "-3-2C-----");
    const auto unknown = testing::Pair(item("unknown")->instanceId(), InvalidReasonTableNotListed);
    EXPECT_THAT(invalidateSourceComponents(engine()), ElementsAre(unknown));
    EXPECT_THAT(notices(), IsEmpty());

    SQLAbstractSourceComponent* subquery = item("q");
    Tools::SQL::renameSourceComponent(engine(), this, subquery, {.alias = ""});
    EXPECT_EQ(columnMarks(Select), "-3-2C---4-");
    EXPECT_THAT(invalidateSourceComponents(engine()),
                ElementsAre(unknown, testing::Pair(subquery->instanceId(), InvalidReasonSubqueryMustHaveAlias)));
}

TEST_P(Validation, LetterCaseMattersOnlyWhereItDoesToTheServer)
{
    load("SELECT a.X, a.W FROM a");
    EXPECT_EQ(columnMarks(Select), "-3");
    load(R"(SELECT a.X, a."X" FROM a)", DatabaseTypePostgreSQL);
    EXPECT_EQ(columnMarks(Select), "-3");

    // SQLite takes an alias in any letter case too, where MySQL does not.
    const std::string sql = "SELECT * FROM a AS t WHERE T.x = t.x AND T.W = 1";
    load(sql);
    EXPECT_EQ(operandMarks(rows(Where), Where), "-- 3-");
    load(sql, DatabaseTypeMySQL);
    EXPECT_EQ(operandMarks(rows(Where), Where), "2- 2-");
}

TEST_P(Validation, NoServerTakesANameThatTwoTablesOfTwoSchemasAnswerTo)
{
    for (const DatabaseType type : {DatabaseTypePostgreSQL, DatabaseTypeMariaDB, DatabaseTypeSQLite}) {
        load("SELECT c.id FROM c WHERE c.x = 1", type);
        auto other = table("c");
        other->path = {"old"};
        rows(From).insert(1, std::move(other));
        // The select list writes the whole name of the table, the condition its name alone.
        EXPECT_EQ(columnMarks(Select), "-") << sql();
        EXPECT_EQ(operandMarks(rows(Where), Where), "B-") << sql();
    }
}

TEST_P(Validation, AFieldTypedIntoAnInListNamesItsSourceAsTheServerDoes)
{
    for (const auto& [type, marks] : {std::pair{DatabaseTypeSQLite, "--"}, {DatabaseTypeMySQL, "-2"}}) {
        SCOPED_TRACE(type);
        load("SELECT * FROM a AS t WHERE x IN (1)", type);
        auto& comparison = dynamic_cast<SQLCompareConditionComponent&>(*statement()->where.conditions);
        comparison.right->values = Tools::SQL::readInList("T.y", *engine());
        EXPECT_EQ(operandMarks(rows(Where), Where), marks);
    }
}

TEST_P(Validation, ACustomConditionTurnedBackIntoAComparisonNamesWhatItsTextNames)
{
    load("SELECT * FROM a WHERE x = 1");
    const auto choose = [&](CompareOp op) {
        Rows chain = rows(Where);
        chain.layout.convertItemCondition(engine(), Where, this, chain.layout.layoutItemAt(0), [&](ConditionSlot old) {
            return Tools::SQL::withOperator(std::move(old), op, *engine());
        });
    };
    for (const auto& [text, marks] : {std::pair{"x = 3", "--"}, {"a.x = 3", "--"}, {"a.nothing = 3", "3-"}}) {
        SCOPED_TRACE(text);
        choose(CompareOpCustom);
        Tools::SQL::setValueAt(Tools::SQL::operandValuesToWrite(*statement()->where.conditions, OperandPlace::Left), 0,
                               std::make_unique<SQLAnyExpressionColumnComponent>(text));
        choose(CompareOpGreater);
        ASSERT_TRUE(dynamic_cast<SQLCompareConditionComponent*>(statement()->where.conditions.get()));
        EXPECT_EQ(operandMarks(rows(Where), Where), marks);
    }
}

// The custom text of a comparison that lacked an operand no longer shows the gap, but is no more finished.
TEST_P(Validation, ACustomConditionMadeOfAnUnfinishedComparisonStaysMarked)
{
    const auto choose = [&](CompareOp op) {
        Rows chain = rows(Where);
        chain.layout.convertItemCondition(engine(), Where, this, chain.layout.layoutItemAt(0), [&](ConditionSlot old) {
            return Tools::SQL::withOperator(std::move(old), op, *engine());
        });
    };
    // As a panel types: in a modification of the clause.
    const auto type = [&](OperandPlace::Side side, const char* text) {
        engine()->modify(
            Where, 0,
            [&](ELEMAbstractTopLevelQueryExpr*) {
                Tools::SQL::setValueAt(Tools::SQL::operandValuesToWrite(*statement()->where.conditions, side), 0,
                                       std::make_unique<SQLAnyExpressionColumnComponent>(text));
                return true;
            },
            this);
    };
    for (const auto& [sql, side] : {std::pair{"SELECT * FROM a WHERE x = lower('Q')", OperandPlace::Left},
                                    {"SELECT * FROM a WHERE x = 1", OperandPlace::Right},
                                    {"SELECT * FROM a WHERE x BETWEEN 1 AND 2", OperandPlace::Right}}) {
        SCOPED_TRACE(sql);
        load(sql);
        type(side, "");
        EXPECT_EQ(operandMarks(rows(Where), Where), side == OperandPlace::Left ? "6-" : "-6");
        choose(CompareOpCustom);
        EXPECT_EQ(operandMarks(rows(Where), Where), "6-") << clause(Where);

        // Once the user types the text on, it is theirs.
        type(OperandPlace::Left, "x = 2");
        EXPECT_EQ(operandMarks(rows(Where), Where), "--");
    }
    // A finished comparison gives a finished text.
    load("SELECT * FROM a WHERE x = 1");
    choose(CompareOpCustom);
    EXPECT_EQ(operandMarks(rows(Where), Where), "--");
}

TEST_P(Validation, ATableWhoseFieldsHaveNotArrivedMarksNothing)
{
    load("SELECT a.nothing FROM a, b");
    Tools::SQL::renameSourceComponent(engine(), this, item("a"), {.name = "d"});
    EXPECT_EQ(columnMarks(Select), "-");

    engine()->addRefreshIdentifierCandidateChildrenRequest({Schema, "d"}, false);
    engine()->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(columnMarks(Select), "3");
}

// The panels and Build read one check of each state of the query: a modification, and a list of fields that the host
// hands in, each show in the marks at once.
TEST_P(Validation, MarksFollowEachModificationAndEachArrivalOfFields)
{
    load("SELECT a.nothing FROM a");
    const auto marks = [&] {
        const std::string panel = columnMarks(Select);
        const bool warns = hasInvalidComponents(engine(), this);
        EXPECT_EQ(columnMarks(Select), panel);
        return panel + (warns ? " warns" : "");
    };
    EXPECT_EQ(marks(), "3 warns");

    // The fields of d have not arrived, so it may have any.
    Tools::SQL::renameSourceComponent(engine(), this, item("a"), {.name = "d"});
    EXPECT_EQ(marks(), "-");
    fetchFields({"d"});
    EXPECT_EQ(marks(), "3 warns");

    // The host lists d again, now with the field.
    std::ranges::find(catalog.tables, "d", &Catalog::Table::name)->fields.push_back("nothing");
    engine()->addRefreshIdentifierCandidateChildrenRequest({Schema, "d"}, true);
    engine()->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(marks(), "-");
}

// A star over a join gives the columns of the join's items, so a name that none of them has is marked as soon as their
// fields are known.
TEST_P(Validation, AStarOfASubqueryOverAJoinGivesTheColumnsOfItsItems)
{
    for (const char* from : {"a, customers", "a JOIN customers USING (id)", "(a CROSS JOIN customers)"}) {
        SCOPED_TRACE(from);
        load("SELECT q.name, q.nothing, nothing FROM (SELECT * FROM " + std::string(from) + ") AS q");
        EXPECT_EQ(columnMarks(Select), "---");

        fetchFields({"a", "customers"});
        EXPECT_EQ(columnMarks(Select), "-33");
    }
}

TEST_P(Validation, AFieldOfARemovedSourceBuildsAndStaysMarked)
{
    load("SELECT o.id FROM orders o, c WHERE o.id = c.id");
    rows(From).remove({0});
    EXPECT_EQ(clause(Select), "o.id");
    EXPECT_EQ(columnMarks(Select), "1");
    EXPECT_EQ(operandMarks(rows(Where), Where), "1-");
    EXPECT_THAT(notices(), ElementsAre(From, Select, Where));

    EXPECT_EQ(columnMarks(Select), "2");
    EXPECT_THAT(notices(), IsEmpty());

    auto again = table("orders");
    again->alias = "o";
    rows(From).insert(0, std::move(again));
    EXPECT_EQ(columnMarks(Select), "-");
}

// A field ticked in the diagram names its table in full. Once its item is gone it names the item as it was called, and
// means no other item of that table, nor one whose column it would be bare.
TEST_P(Validation, AFieldOfARemovedSourceComesToMeanNoOtherItem)
{
    for (const char* sql : {"SELECT 1 FROM c AS c2, b, c", "SELECT 1 FROM (SELECT 1 AS y) AS c2, b, c"}) {
        SCOPED_TRACE(sql);
        load(sql);
        SQLAbstractSourceComponent* gone = item("c2");
        Tools::SQL::changeItemComponentFieldSelection(engine(), this, gone, "y", true);
        Tools::SQL::changeItemComponentFieldSelection(engine(), this, gone, "", true);
        rows(GroupBy).add(0, Tools::SQL::makeFieldColumn(gone, "y"));
        rows(From).remove({0});
        EXPECT_EQ(clause(Select), "1, c2.y, c2.*");
        EXPECT_EQ(clause(GroupBy), "c2.y");
        EXPECT_EQ(columnMarks(Select), "-11");
        EXPECT_EQ(columnMarks(GroupBy), "1");
    }
}

// A bare name that only a removed item can have given is qualified by it and marked, also where the window does not
// know that item's columns: it is never left bare, nor written as a column of another item.
TEST_P(Validation, ABareNameOfARemovedItemIsMarked)
{
    // The columns of a are not known inside the subquery; those of b and customers are.
    const SelectAndWhere cases[] = {
        {"SELECT name, 1 + name FROM (SELECT * FROM a) AS s WHERE name = 1", "s.name, 1 + s.name", "s.name = 1"},
        {"SELECT name FROM (SELECT a.* FROM a) AS s, b WHERE b.id = 1", "s.name", "b.id = 1"},
        {"SELECT x FROM (SELECT a.x FROM a) AS s, customers WHERE x = 1", "s.x", "s.x = 1"},
    };
    for (const SelectAndWhere& test : cases) {
        SCOPED_TRACE(test.sql);
        load(test.sql);
        ASSERT_FALSE(hasInvalidComponents(engine(), this));
        rows(From).remove({0});
        EXPECT_EQ(clause(Select), test.select);
        EXPECT_EQ(clause(Where), test.where);
        EXPECT_TRUE(hasInvalidComponents(engine(), this));
    }
}

TEST_P(Validation, AnItemThatTakesTheNameOfARemovedSourceMustHaveItsFields)
{
    load("SELECT o.customer_id FROM orders o, c");
    rows(From).remove({0});
    EXPECT_EQ(columnMarks(Select), "1");
    EXPECT_EQ(columnMarks(Select), "2");

    auto other = table("a");
    other->alias = "o";
    rows(From).insert(0, std::move(other));
    engine()->addRefreshIdentifierCandidateChildrenRequest({Schema, "a"}, false);
    engine()->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(columnMarks(Select), "3");
    load(sql());
    EXPECT_EQ(columnMarks(Select), "3");
}

TEST_P(Validation, AMarkThatTheTextAloneWouldNotShowIsNotLost)
{
    load("SELECT 1 FROM a e, a m, (SELECT 1 AS n) q");
    Rows select = rows(Select);
    select.add(0, Tools::SQL::makeFieldColumn(item("m"), "x"));
    select.add(0, Tools::SQL::makeFieldColumn(item("q"), "n"));
    rows(From).remove({2, 4});
    // Their texts name the gone items, as those were called, so once their references are let go they stay marked.
    EXPECT_EQ(columnMarks(Select), "-11");
    EXPECT_EQ(columnMarks(Select), "-22");
}

TEST_P(Validation, ASortKeyNeedsTheAliasThatItNames)
{
    load("SELECT a.x AS n, a.y AS m FROM a, b ORDER BY n, m, b.nothing");
    Rows select = rows(Select);
    select.at<SQLAbstractColumnComponent>(1)->alias.clear();
    select.remove({0});
    for (int check = 0; check < 2; ++check)
        EXPECT_EQ(columnMarks(OrderBy), "003");

    auto again = expression("1");
    again->alias = "n";
    select.add(0, std::move(again));
    EXPECT_EQ(columnMarks(OrderBy), "-03");
}

TEST_P(Validation, ABareNameOfASortOrGroupKeyIsAKnownColumnOrAnOutputAliasThere)
{
    // PostgreSQL finds no alias inside an expression of ORDER BY, MariaDB does.
    for (const auto& [type, marks] :
         {std::pair{DatabaseTypePostgreSQL, "-3-33"}, std::pair{DatabaseTypeMariaDB, "-3-3-"}}) {
        load("SELECT a.x + 1 AS n FROM a ORDER BY n, nothing, x, nothing + 1, n + 1", type);
        EXPECT_EQ(columnMarks(OrderBy), marks) << type;
        load("SELECT a.x + 1 AS n FROM a GROUP BY n, nothing, x", type);
        EXPECT_EQ(columnMarks(GroupBy), "-3-") << type;
    }
    // Only the fields that the host has told of count against a name.
    load("SELECT * FROM a, elsewhere ORDER BY nothing, nothing + 1", DatabaseTypePostgreSQL);
    EXPECT_EQ(columnMarks(OrderBy), "--");
}

TEST_P(Validation, OperandsMustBeThere)
{
    load("SELECT * FROM a WHERE nowhere.x = 1 AND a.x IS NULL AND a.x IN (1, a.nothing) AND a.x IN (1) "
         "AND a.x BETWEEN 1 AND 2 AND a.x = 1 AND (a.x = 1)");
    Rows where = rows(Where);
    const auto comparison = [&](int row) { return where.at<SQLCompareConditionComponent>(row); };
    comparison(3)->right->expr() = expression(" ");
    comparison(4)->right->values.pop_back();
    comparison(5)->compareOp = CompareOpContains;
    comparison(5)->right->expr() = expression(" ");
    where.remove({7});
    where.add(0, std::make_unique<SQLCompareConditionComponent>(CompareOpEqual));
    where.add(0, condition(""));

    EXPECT_EQ(operandMarks(where, Where), "2- -- -3 -6 -6 -- 6- 66 6-");
}

TEST_P(Validation, AnOnConditionOutOfReachIsMarkedAndStays)
{
    load("SELECT * FROM a CROSS JOIN b INNER JOIN c ON a.x = c.x AND b.x = c.x AND nowhere.x = 1 CROSS JOIN d",
         DatabaseTypePostgreSQL);
    rows(From).group({2, 4});
    const Rows on(*engine(), join(1));
    EXPECT_EQ(operandMarks(on, From), "2- -- 2-");
    EXPECT_THAT(invalidateOnConditions(engine(), this), ElementsAre(testing::Pair(join(1)->instanceId(), SizeIs(2))));
    EXPECT_THAT(invalidateJoinConditions(join(1), engine()), ElementsAre(on.at(0)));

    rows(From).remove({8});
    EXPECT_EQ(clause(From), "a CROSS JOIN ( b INNER JOIN c ON a.x = c.x AND b.x = c.x AND nowhere.x = 1 )");
    rows(From).remove({0});
    EXPECT_EQ(clause(From), "( b INNER JOIN c ON a.x = c.x AND b.x = c.x AND nowhere.x = 1 )");

    load("SELECT * FROM a, b INNER JOIN c ON a.x = c.x", DatabaseTypeSQLite);
    EXPECT_EQ(operandMarks(Rows(*engine(), join(1)), From), "--");
    // SQLite's ON sees across a comma and into a bracket, but not out of one.
    load("SELECT * FROM a INNER JOIN (b INNER JOIN c ON a.x = c.x AND b.x = c.x) ON a.x = c.y", DatabaseTypeSQLite);
    EXPECT_EQ(operandMarks(Rows(*engine(), join(1)), From), "2- --");
    EXPECT_EQ(operandMarks(Rows(*engine(), join(0)), From), "--");
}

TEST_P(Validation, AHintedTableIsKnownByTheAliasInItsTextAndTakesNoOther)
{
    const std::pair<const char*, DatabaseType> hinted[] = {
        {"SELECT o.id FROM customers c INNER JOIN orders AS o WITH (NOLOCK) ON c.id = o.customer_id",
         DatabaseTypeSQLServer},
        {"SELECT o.id FROM customers c INNER JOIN orders AS o USE INDEX (ix) ON c.id = o.customer_id",
         DatabaseTypeMySQL},
    };
    for (const auto& [sql, type] : hinted) {
        load(sql, type);
        EXPECT_FALSE(hasInvalidComponents(engine(), this)) << sql;
        const std::string before = clause(From);
        Tools::SQL::renameSourceComponent(engine(), this, rows(From).at<SQLAbstractSourceComponent>(2), {.alias = "x"});
        EXPECT_EQ(clause(From), before);
    }
}

TEST_P(Validation, BuildWarnsOfWhatAnyClauseMarks)
{
    const std::pair<const char*, bool> queries[] = {
        {"SELECT a.x, COUNT(*) FROM a INNER JOIN b ON a.x = b.x WHERE a.y IN (1, 2) GROUP BY a.x "
         "HAVING COUNT(*) > 1 ORDER BY a.x LIMIT 3",
         false},
        {"SELECT a.nothing FROM a", true},
        {"SELECT * FROM (SELECT 1 AS n)", true},
        {"SELECT * FROM a INNER JOIN b ON nowhere.x = b.x", true},
        {"SELECT * FROM a WHERE a.x = 1 AND nowhere.x = 1", true},
        {"SELECT a.x FROM a GROUP BY nowhere.x", true},
        {"SELECT a.x FROM a GROUP BY a.x HAVING MAX(nowhere.y) > 1 AND nowhere.x > 1", true},
        {"SELECT a.x FROM a ORDER BY a.nothing", true},
    };
    for (const auto& [sql, warns] : queries) {
        SCOPED_TRACE(sql);
        load(sql);
        EXPECT_EQ(hasInvalidComponents(engine(), this), warns);
    }
}

TEST_P(Validation, BuildWarnsOfARowThatIsNotFilledInYet)
{
    for (const Element element : {Where, Having}) {
        load("SELECT a.x FROM a GROUP BY a.x");
        rows(element).add(0, Tools::SQL::makeComparison());
        EXPECT_TRUE(hasInvalidComponents(engine(), this)) << element;
    }

    // A new source is tied to the one before it by a join whose type the user has yet to pick.
    load("SELECT * FROM a");
    rows(From).add(0, table("b"));
    EXPECT_THAT(invalidateClauseComponents(From, engine(), this), SizeIs(1));
    EXPECT_TRUE(hasInvalidComponents(engine(), this));
    Tools::SQL::setJoinType(engine(), this, *join(0), Tools::SQL::JoinChoice::of(JoinTypeCross, ""));
    EXPECT_FALSE(hasInvalidComponents(engine(), this));
}

TEST_P(Validation, BuildWarnsOfMarksInEveryStatementOfTheQuery)
{
    load("SELECT q.n FROM (SELECT a.x AS n FROM a, (SELECT b.x FROM b) p WHERE a.x = p.x) q");
    EXPECT_FALSE(hasInvalidComponents(engine(), this));
    EXPECT_THAT(statementsOfQuery(engine()), SizeIs(3));

    // Nobody has opened the subquery, and nothing shows its rows.
    load("SELECT q.n FROM (SELECT a.x AS n FROM a, (SELECT nowhere.x FROM b) p) q");
    EXPECT_THAT(invalidateClauseComponents(Select, engine(), this), IsEmpty());
    EXPECT_TRUE(hasInvalidComponents(engine(), this));

    // A row left empty in a subquery still counts once the user is back in the main query, and the other way round.
    const auto openSubquery = [this] {
        auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(item("q"));
        engine()->pushNewLayerTopLevelQueryComponent(subquery->statement.get(), "q");
    };
    load("SELECT q.n FROM (SELECT a.x AS n FROM a) q");
    openSubquery();
    rows(Where).add(0, Tools::SQL::makeComparison());
    engine()->popCurrentLayerTopLevelQueryComponent();
    EXPECT_TRUE(hasInvalidComponents(engine(), this));

    load("SELECT q.n, nowhere.x FROM (SELECT a.x AS n FROM a) q");
    openSubquery();
    EXPECT_THAT(invalidateClauseComponents(Select, engine(), this), IsEmpty());
    EXPECT_TRUE(hasInvalidComponents(engine(), this));
}

TEST_P(Validation, BuildSaysWhichClausesOfWhichSubqueryHoldMarksAndTheMainQueryMarksTheSubquery)
{
    load("SELECT q.n, a.nothing FROM a, (SELECT a.x AS n, a.none FROM a, (SELECT b.x FROM b WHERE nowhere.x = 1 "
         "AND b.x = 2) p, (SELECT 1 AS k) WHERE a.x = p.x ORDER BY nowhere.y, a.nope) q");
    const auto clause = [](std::vector<std::string> subqueries, Element element, InvalidReason reason) {
        return testing::AllOf(testing::Field(&MarkedClause::subqueries, subqueries),
                              testing::Field(&MarkedClause::element, element),
                              testing::Field(&MarkedClause::reason, reason));
    };
    // Outside in, and the first reason of each clause as the text reads; the FROM of the main query marks only what
    // its subquery holds, which is listed for itself.
    EXPECT_THAT(markedClauses(engine(), this), ElementsAre(clause({}, Select, InvalidReasonColumnNotExist),
                                                           clause({"q"}, Select, InvalidReasonColumnNotExist),
                                                           clause({"q"}, From, InvalidReasonSubqueryMustHaveAlias),
                                                           clause({"q"}, OrderBy, InvalidReasonParentNotExist),
                                                           clause({"q", "p"}, Where, InvalidReasonParentNotExist)));
    const auto marksOf = [&](const char* alias) {
        return invalidateFromComponents(engine(), this).at({item(alias)->instanceId()});
    };
    EXPECT_EQ(marksOf("q"), InvalidReasonSubqueryHoldsMarks);

    load("SELECT q.n FROM (SELECT a.x AS n FROM a) q");
    EXPECT_THAT(markedClauses(engine(), this), IsEmpty());
    EXPECT_THAT(invalidateFromComponents(engine(), this), IsEmpty());
}

TEST_P(Validation, ASubqueryRightOfAnApplyMayNameTheItemsOnItsLeft)
{
    const auto openSubquery = [this](const char* alias) {
        auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(item(alias));
        engine()->pushNewLayerTopLevelQueryComponent(subquery->statement.get(), alias);
    };
    const char* sql = "SELECT * FROM a CROSS APPLY (SELECT a.x AS y) AS q OUTER APPLY (SELECT q.y, b.x FROM b) AS p";
    load(sql, DatabaseTypeSQLServer);
    EXPECT_FALSE(hasInvalidComponents(engine(), this));
    openSubquery("p");
    EXPECT_EQ(columnMarks(Select), "--");

    // A comma binds less tightly than an APPLY, which hands in only its own left side.
    load("SELECT * FROM a, b CROSS APPLY (SELECT a.x AS y, b.x AS z) AS q", DatabaseTypeSQLServer);
    EXPECT_TRUE(hasInvalidComponents(engine(), this));
    openSubquery("q");
    EXPECT_EQ(columnMarks(Select), "2-");
}

TEST_P(Validation, ABareNameThatTwoItemsHaveIsMarked)
{
    const SelectAndWhere cases[] = {
        {"SELECT a.id, x + 1 FROM a, b WHERE x > 0", "-C", "C-"},
        {"SELECT a.id FROM a, b WHERE a.x = b.x AND EXISTS (SELECT 1 FROM c WHERE x > 0)", "-", "-- --"},
        // USING and NATURAL make one column of the two.
        {"SELECT a.id FROM a JOIN b USING (x) WHERE x > 0", "-", "--"},
        // A select alias is what the bare name means.
        {"SELECT a.x AS x FROM a, b WHERE a.x > 0 ORDER BY x", "-", "--"},
        // The fields of a table that the host has not told are not known.
        {"SELECT a.id FROM a, missing WHERE x > 0", "-", "--"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sql);
        load(each.sql);
        EXPECT_EQ(columnMarks(Select), each.select);
        EXPECT_EQ(operandMarks(rows(Where), Where), each.where);
    }
}

TEST_P(Validation, ATableThatTheHostDoesNotListIsMarked)
{
    const struct {
        const char* sql;
        bool isMarked;
        DatabaseType type = DatabaseTypeSQLite;
    } cases[] = {
        {"SELECT * FROM nothere", true},
        {"SELECT * FROM shop.nothere", true},
        // Names compare as the server compares them.
        {"SELECT * FROM A", false},
        {"SELECT * FROM A", false, DatabaseTypePostgreSQL},
        {R"(SELECT * FROM "A")", true, DatabaseTypePostgreSQL},
        // The server's own tables, and a schema that the host has not listed.
        {"SELECT * FROM sqlite_master", false},
        {"SELECT * FROM elsewhere.t", false},
        {"SELECT * FROM dual", false, DatabaseTypeMariaDB},
        {"SELECT * FROM nothere", false, DatabaseTypeOracle},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sql);
        load(each.sql, each.type);
        const InvalidComponents invalid = invalidateSourceComponents(engine());
        EXPECT_EQ(invalid.size(), each.isMarked ? 1u : 0u);
        EXPECT_EQ(hasInvalidComponents(engine(), this), each.isMarked);
    }
}

// SQLite refuses a HAVING beside neither GROUP BY nor an aggregate column: "HAVING clause on a non-aggregate query",
// even where HAVING holds the aggregate.
TEST_P(Validation, SQLiteTakesHavingOnlyInAnAggregateQuery)
{
    const struct {
        const char* sql;
        DatabaseType type;
        bool isMarked;
    } cases[] = {
        {"SELECT a.x FROM a HAVING a.x > 0", DatabaseTypeSQLite, true},
        {"SELECT a.x FROM a HAVING COUNT(*) > 0", DatabaseTypeSQLite, true},
        {"SELECT a.x + 1 FROM a HAVING 1 = 1", DatabaseTypeSQLite, true},
        {"SELECT COUNT(*) FROM a HAVING COUNT(*) > 0", DatabaseTypeSQLite, false},
        {"SELECT sum(a.x) + 1 FROM a HAVING 1 = 1", DatabaseTypeSQLite, false},
        {"SELECT a.x FROM a GROUP BY a.x HAVING a.x > 0", DatabaseTypeSQLite, false},
        {"SELECT COUNT(*) FROM a HAVING COUNT(*) > 0", DatabaseTypePostgreSQL, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sql);
        load(each.sql, each.type);
        const InvalidOperands invalid = invalidateConditionComponents(
            &statement()->having.conditions, TopLevelQueryComponentElementHaving, engine(), this);
        const bool isMarked = std::ranges::any_of(
            invalid, [](const auto& entry) { return entry.second == InvalidReasonHavingWithoutGrouping; });
        EXPECT_EQ(isMarked, each.isMarked);
    }
}

// SQLite refuses a join of more than 64 items: "at most 64 tables in a join".
TEST_P(Validation, SQLiteJoinsAtMostSixtyFourItems)
{
    for (const auto& [type, items, marked] :
         {std::tuple{DatabaseTypeSQLite, 64, 0u}, {DatabaseTypeSQLite, 66, 2u}, {DatabaseTypePostgreSQL, 66, 0u}}) {
        std::string sql = "SELECT * FROM a AS t0";
        for (int item = 1; item < items; ++item)
            sql += ", a AS t" + std::to_string(item);
        SCOPED_TRACE(sql.substr(0, 40) + "... " + std::to_string(items));
        load(sql, type);
        std::size_t tooMany = 0;
        for (const auto& [id, reason] : invalidateSourceComponents(engine()))
            tooMany += reason == InvalidReasonTooManyItems ? 1 : 0;
        EXPECT_EQ(tooMany, marked);
        EXPECT_EQ(hasInvalidComponents(engine(), this), marked > 0);
    }
}

TEST_P(Validation, NamesInTextsAreCheckedAsFieldsAre)
{
    const std::string where =
        "a.x = a.nothing + 1 AND a.y = nothing + 1 AND a.z = n + 1 AND a.x = CAST(a.y AS INTEGER) "
        "AND a.x IN (SELECT nothing FROM b) AND a.x = lower('nothing') AND a.x < LOCALTIMESTAMP + 0";
    // SQLite finds the alias of the select list in WHERE, PostgreSQL does not.
    for (const auto& [type, marks] : {std::pair{DatabaseTypeSQLite, "-3 -3 -- -- -- -- --"},
                                      std::pair{DatabaseTypePostgreSQL, "-3 -3 -3 -- -- -- --"}}) {
        load("SELECT a.x + 1 AS n, nowhere.x + 1 FROM a WHERE " + where, type);
        EXPECT_EQ(operandMarks(rows(Where), Where), marks) << type;
        EXPECT_EQ(columnMarks(Select), "-2") << type;
    }
    // Only the fields that the host has told of count against a name.
    load("SELECT * FROM a, elsewhere WHERE a.x = nothing + 1 AND a.x = elsewhere.nothing + 1 AND a.x = a.nothing + 1");
    EXPECT_EQ(operandMarks(rows(Where), Where), "-- -- -3");
}

TEST_P(Validation, TypedTextsAreOneElementOfTheirPlace)
{
    // A for an aggregate where none may stand, N for a text that is not one element of its place.
    const auto marked = [](std::string marks) {
        std::ranges::replace(marks, 'A', static_cast<char>('0' + InvalidReasonAggregateInCondition));
        std::ranges::replace(marks, 'N', static_cast<char>('0' + InvalidReasonTextNotOneElement));
        return marks;
    };
    load("SELECT a.x FROM a WHERE COUNT(a.x) > 1 AND sum(a.x) + 1 > 2 AND a.x > (SELECT MAX(b.x) FROM b) AND a.x IN "
         "(SELECT max(b.x) FROM b) AND a.x IN (1, 2) AND a.x IN (1) GROUP BY a.x HAVING COUNT(a.y) > 1");
    Rows where = rows(Where);
    for (const auto& [row, text] : {std::pair{4, "1,"}, std::pair{5, "1) OR (1=1"}})
        where.at<SQLCompareConditionComponent>(row)->right->values = Tools::SQL::readInList(text, *engine());
    EXPECT_EQ(operandMarks(where, Where), marked("A- A- -- -- -N -N"));
    EXPECT_EQ(operandMarks(rows(Having), Having), "--");

    load("SELECT a.x, a.y, a.z, a.id FROM a");
    for (const auto& [column, text] :
         {std::pair{0, "a.x AS k"}, std::pair{1, "a.x, a.y"}, std::pair{2, "DISTINCT a.z"}, std::pair{3, "a.x AS k"}})
        rows(Select).replace(column, expression(text));
    statement()->select.columns[3]->alias = "j";
    EXPECT_EQ(columnMarks(Select), marked("-NNN"));
}

// A bare name that is bound to no item is one of the columns of some item, as the server finds it.
TEST_P(Validation, ABareNameBoundToNoItemIsAColumnOfSomeItem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT name, x, nothing FROM a, customers", "--3"},
        {"SELECT nothing FROM a, elsewhere", "-"},
    };
    for (const auto& [sql, marks] : cases) {
        SCOPED_TRACE(sql);
        load(sql);
        EXPECT_EQ(columnMarks(Select), marks);
    }
    load("SELECT a.id FROM a, customers WHERE nothing = 1 AND name = 'x' ORDER BY nothing, name");
    EXPECT_EQ(operandMarks(rows(Where), Where), "3- --");
    EXPECT_EQ(columnMarks(OrderBy), "3-");
}

QB_UNDER_BOTH_HOOKS(Validation);

} // namespace
} // namespace QB::Testing
