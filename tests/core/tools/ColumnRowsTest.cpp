/*
 * Edits SELECT, GROUP BY and ORDER BY through their rows and checks the SQL text, the shape and
 * the notices that follow. Each test loads a query, edits a clause by row number and reads the
 * clause back from the statement. A Rows object keeps the items it was laid out with, so an edit
 * made through another one leaves it out of date.
 */
#include "core/tools/Editing.h"

namespace QB::Testing {
namespace {

using ColumnRows = Editing;

TEST_P(ColumnRows, ThePlaceholderComesAndGoes)
{
    load("SELECT * FROM t");
    Rows order = rows(OrderBy);
    EXPECT_EQ(order.shape(), "_.");

    const Rows::Items added = order.insert(0, expression("1"));
    EXPECT_EQ(added, order.items({0, 0}));
    order.add(0, expression("2"));
    order.insert(1, expression("3"));
    EXPECT_EQ(clause(OrderBy), "1, 3, 2");
    EXPECT_EQ(order.shape(), "xxx.");

    order.remove({2, 0, 1});
    EXPECT_EQ(order.shape(), "_.");
    // Removing three rows at once counts as one edit, so the four edits above give four notices.
    EXPECT_THAT(notices(), ElementsAre(OrderBy, OrderBy, OrderBy, OrderBy));
}

TEST_P(ColumnRows, AMovedRowLandsInFrontOfItsTarget)
{
    // The target counts the rows as they stand before the move. Moving row 2 to 1 puts 3 in front
    // of 2, and a target past the end, such as 7, means the end. Row 1 to 2 changes nothing,
    // because row 1 is already in front of row 2.
    const std::tuple<int, int, const char*> moves[] = {
        {0, 2, "2, 1, 3"}, {2, 1, "1, 3, 2"}, {0, 7, "2, 3, 1"}, {1, 1, "1, 2, 3"}, {1, 2, "1, 2, 3"},
    };
    for (const auto& [row, target, expected] : moves) {
        load("SELECT 1, 2, 3");
        rows(Select).move(row, target);
        EXPECT_EQ(clause(Select), expected);
    }
}

TEST_P(ColumnRows, AReplacementInheritsTheReferencesToItsAlias)
{
    load("SELECT a.x AS n FROM a, b ORDER BY n DESC");
    Rows select = rows(Select);
    const AbstractQueryComponent* old = select.at(0);
    auto sum = expression("1 + 1");
    sum->alias = "total";

    EXPECT_EQ(select.replace(0, std::move(sum)).get(), old);
    EXPECT_EQ(clause(OrderBy), "total DESC");
}

TEST_P(ColumnRows, WhatDoesNotFitIsRefusedWithoutANotice)
{
    load("SELECT 1");
    Rows select = rows(Select);
    Rows other = rows(GroupBy);

    EXPECT_THAT(select.insert(0, table("a")), IsEmpty());
    EXPECT_NE(select.replace(0, table("a")), nullptr);
    // The item belongs to the GROUP BY layout, so the SELECT layout must not take it for its own
    // row 0.
    select.layout.removeItems(engine(), Select, this, other.items({0, 0}));
    other.move(0, 1);

    EXPECT_EQ(clause(Select), "1");
    EXPECT_THAT(notices(), IsEmpty());
}

TEST_P(ColumnRows, RowsThatAreOutOfDateStillMeanWhatTheyShowed)
{
    load("SELECT 1, 2, 3, 4");
    Rows stale = rows(Select);
    Rows staleToo = rows(Select);
    rows(Select).remove({0, 2});
    EXPECT_EQ(stale.at(0), nullptr);

    // The clause is now 2, 4. Row 0 showed the 1 that is gone, so just the 2 of row 1 is removed.
    stale.remove({0, 1});
    EXPECT_EQ(clause(Select), "4");
    // Row 2 showed 3, which is gone too; the next row still there is 4, so 5 goes in front of it.
    staleToo.insert(2, expression("5"));
    EXPECT_EQ(clause(Select), "5, 4");
}

TEST_P(ColumnRows, NewRowsSurviveAListenerThatLaysOutAgain)
{
    load("SELECT 1");
    Rows select = rows(Select);
    // The listener lays the rows out again on the notice of the very edit that returns the added
    // items, and those must still name the new row afterwards.
    engine()->registerNotifyChangeListener(TopLevelQueryComponentElementModifiedNotification,
                                           [&](auto&, auto*) { select.layout.setupLayout(statement(), Select); });

    const Rows::Items added = select.add(0, expression("2"));
    hooks.settle();
    EXPECT_EQ(select.layout.rowOfLayoutItem(added.at(0)), 1);
    EXPECT_EQ(select.layout.layoutItemOf(select.at(1)), added.at(0));
}

QB_UNDER_BOTH_HOOKS(ColumnRows);

} // namespace
} // namespace QB::Testing
