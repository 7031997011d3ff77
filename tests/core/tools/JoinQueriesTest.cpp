/*
 * Checks what the query tools answer about a join: which items its condition may name, which two
 * it links, which lie beside it, on which side an item falls and which fields its comparisons
 * pair. A test loads a SELECT, picks a join and compares the items found as a string of their
 * names. join(n) counts the joins in text order from zero, with commas and the joins inside
 * brackets included.
 */
#include "core/tools/JoinQueries.h"

#include "core/model/SourceTree.h"
#include "core/tools/Editing.h"

namespace QB::Testing {
namespace {

using namespace Tools;
using namespace Tools::SQL;

class JoinQueries : public Editing {
protected:
    const SourceNode* nodeOf(const SQLAbstractSourceComponent* source)
    {
        return nodeOfSource(statement()->from.root, source);
    }

    // Joins the names in the order found, so the expectations check order as well as membership. A
    // null source becomes "-", which lets a test see an empty slot.
    static std::string names(const SourceList& sources)
    {
        std::string text;
        for (const SQLAbstractSourceComponent* source : sources)
            text += source ? nameOf(*source) : "-";
        return text;
    }
};

TEST_P(JoinQueries, AJoinSeesBackToTheLastComma)
{
    load("SELECT * FROM a, b CROSS JOIN f() AS u CROSS JOIN (c, d) AS j CROSS JOIN (e CROSS JOIN g)");
    const Rows from = rows(From);
    // Rows count from zero: a is 0, the comma 1, b 2 and the first CROSS JOIN 3. Its condition
    // reaches b and u, but not a, which lies before the comma.
    EXPECT_EQ(names(obtainJoinConditionRelatedComponents(&from.layout, 3)), "bu");
    EXPECT_EQ(names(obtainJoinConditionRelatedComponents(&from.layout, 5)), "ubjcd");
    EXPECT_EQ(names(obtainJoinConditionRelatedComponents(engine(), join(5))), "eg");
    // The row count is one past the last row, so there is no join to answer for.
    EXPECT_THAT(obtainJoinConditionRelatedComponents(&from.layout, from.layout.rowCount()), IsEmpty());
}

TEST_P(JoinQueries, ALinkConnectsTheItemsOfTheFirstComparisonAcrossTheJoin)
{
    // The ends come back as left side, then right side, however the comparison is written: d.x =
    // b.x gives "bd". d.z = 5 is passed over since it names one item only. Where no comparison
    // links the two sides, the neighbours c and d are the answer: a is cut off by the comma, and b
    // and c are both on the left.
    const std::pair<const char*, const char*> cases[] = {
        {"d.z = 5 AND (d.x = b.x) AND c.x = d.x", "bd"},
        {"a.x = d.x", "cd"},
        {"b.x = c.x AND 1 = 1", "cd"},
    };
    for (const auto& [on, ends] : cases) {
        load(std::string("SELECT * FROM a, b CROSS JOIN c INNER JOIN d ON ") + on);
        SourceList found(2);
        findDisplayInfoOfJoinComponent(engine(), join(2), found[0], found[1]);
        EXPECT_EQ(names(found), ends) << on;
    }
}

TEST_P(JoinQueries, NeighboursAreFoundThroughBrackets)
{
    load("SELECT * FROM (a, b), (f() AS u, c)");
    SourceList found(2);
    findNeighbouringItemSourceComponentOfJoinComponent(engine(), join(1), found[0], found[1]);
    EXPECT_EQ(names(found), "bu");

    // This join is in no query. The slots still hold b and u from the call above, so "--" shows
    // that both are cleared.
    const SQLJoinSourceNodeComponent stranger;
    findNeighbouringItemSourceComponentOfJoinComponent(engine(), &stranger, found[0], found[1]);
    EXPECT_EQ(names(found), "--");
}

TEST_P(JoinQueries, ItemsAreSortedIntoTheSidesOfAJoin)
{
    load("SELECT * FROM a, b CROSS JOIN (c CROSS JOIN d) CROSS JOIN e, f");
    const SourceList items{item("a"), item("b"), item("c"), item("d"), item("e"), item("f")};
    // a and f stand beyond a comma and fall on neither side. For join 1, e counts as right
    // although a later join adds it.
    for (const auto& [index, sides] : {std::pair{1, "b|cde"}, {2, "c|d"}, {3, "bcd|e"}}) {
        SourceList left;
        SourceList right;
        checkItemComponentsSideOnJoinComponent(statement()->from.root.get(), nodeOf(join(index)), items, left, right);
        EXPECT_EQ(names(left) + "|" + names(right), sides);
    }
}

TEST_P(JoinQueries, ComparisonsOfTheSameFieldsAreListedUnderTheirJoins)
{
    load("SELECT * FROM a JOIN b ON a.x = b.y AND a.y = b.x JOIN c ON c.x = 1 JOIN d ON (b.y > a.x)");
    const Rows first(*engine(), join(0));
    std::vector<AbstractQueryComponent*> found;
    findSameFieldNodeCompareCondition(engine(), first.at<SQLCompareConditionComponent>(0), found);
    // The comparison itself is listed, and b.y > a.x matches a.x = b.y despite its operator, order
    // and bracket; the bracket is row 0 there, hence at(1). a.y = b.x pairs other fields and is
    // left out.
    EXPECT_THAT(found, ElementsAre(join(0), first.at(0), join(2), Rows(*engine(), join(2)).at(1)));

    // c.x = 1 has a field on one side only. The list still holds four entries here, so it must be
    // emptied.
    findSameFieldNodeCompareCondition(engine(), Rows(*engine(), join(1)).at<SQLCompareConditionComponent>(0), found);
    EXPECT_THAT(found, IsEmpty());
}

TEST_P(JoinQueries, TheComparedFieldsAreThoseThatTheSQLWrites)
{
    using Edit = std::function<void(SQLJoinSourceNodeComponent&, SQLCompareConditionComponent&)>;
    // Hangs a typed text behind the first condition, replacing whatever followed it. With t.x = 1
    // in front, which pairs no fields, the result comes from the text alone.
    const auto custom = [](const std::string& text) -> Edit {
        return [text](SQLJoinSourceNodeComponent& join, SQLCompareConditionComponent&) {
            join.conditions->next = condition(text);
        };
    };
    const std::tuple<const char*, Edit, const char*> cases[] = {
        // An unbound field finds its item by its qualifier.
        {"t.x = b.y",
         [](auto&, auto& first) { static_cast<SQLFieldColumnComponent*>(first.left->first())->source.reset(); },
         "t.x=b.y"},
        // What the SQL does not write compares nothing.
        {"t.x = b.y", [](auto& join, auto&) { join.joinType = JoinTypeCross; }, ""},
        {"t.x = b.y", [](auto&, auto& first) { first.compareOp = CompareOpIsNull; }, ""},
        {"t.x = b.y", [](auto&, auto& first) { first.compareOp = CompareOpContains; }, ""},
        {"t.x = b.y", [](auto&, auto& first) { first.compareOp = CompareOpInList; }, "t.x=b.y"},
        // What a typed text reads as.
        {"t.x = 1", [](auto&, auto& first) { first.right->values[0] = expression("\"b\".z"); }, "t.x=b.z"},
        {"t.x = 1", custom("t.y = b.z OR (b.id > t.id AND nowhere.x = t.x)"), "t.y=b.z b.id=t.id"},
        {"t.x = 1", custom("t.y = 'b.z'"), ""},
    };
    for (const auto& [on, edit, compared] : cases) {
        load(std::string("SELECT * FROM a AS t JOIN b ON ") + on);
        edit(*join(0), *Rows(*engine(), join(0)).at<SQLCompareConditionComponent>(0));
        std::string text;
        for (const ComparedFields& each : obtainComparedFields(engine(), join(0))) {
            // "=" is put between the fields whatever the operator, so b.id > t.id shows as
            // b.id=t.id.
            text += (text.empty() ? "" : " ") + nameOf(*each.leftItem) + '.' + each.leftField + '=' +
                    nameOf(*each.rightItem) + '.' + each.rightField;
        }
        EXPECT_EQ(text, compared) << on;
    }
}

QB_UNDER_BOTH_HOOKS(JoinQueries);

} // namespace
} // namespace QB::Testing
