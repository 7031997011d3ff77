/*
 * Drives the cells of the WHERE and HAVING lists: their left value, operator and right value are
 * edited by mouse or keyboard, and the resulting condition is compared as SQL. Many tests change
 * the same row several times in a row, since a cell has to carry its operands from one operator to
 * the next. Others compare the rows on screen with the rows of the same SQL read back, which must
 * not differ. Popovers commit when they are left, so several tests also check that leaving one
 * untouched changes neither the query nor sends a notification.
 */
#include "controls/Notifications.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "controls/QBTableView.h"
#include "core/tools/Searches.h"
#include "core/tools/SourceEdits.h"
#include "editors/cells/QBConditionTableCellView.h"
#include "support/ui/Rows.h"
#include "support/ui/WhereTest.h"

#include <QComboBox>
#include <QMenu>

#include <gmock/gmock.h>

namespace QB::Testing {
namespace {

class ConditionEditing : public WhereTest {
protected:
    // The cast is unchecked, so the row must be one that shows a condition, not a bracket or a
    // hint.
    QBConditionTableCellView* cell(int row) const
    {
        return static_cast<QBConditionTableCellView*>(cellOf(table(), row));
    }

    // The click only opens the menu, and the title is then chosen in it. The row comes last and
    // defaults to the first, because most tests have a single condition.
    void chooseOperator(const QString& title, int row = 0)
    {
        click(cell(row)->compareOperatorTextField());
        chooseMenuItem(title);
    }

    void clickRightValue(int row = 0) { click(cell(row)->rightValueTextField()); }

    // Ctrl+Return confirms, because a list may hold line breaks of its own, such as the one inside
    // 'a\nb'. Always edits row 0.
    void enterList(const QString& text)
    {
        clickRightValue();
        retype(text);
        press(Qt::Key_Return, Qt::ControlModifier);
    }

    // Renames a source in the model and not through the FROM tab, so that only the following of
    // names is tested.
    void renameFirstSource(const Tools::SQL::SourceRenaming& renaming)
    {
        const SourceNode* root = Tools::obtainFromSQLExpression(&engine)->root.get();
        // With two sources the root is a join and its left child is the first source; with one
        // source the root is that source itself. The search goes just one level down, so it fits
        // queries with one or two sources.
        Tools::SQL::renameSourceComponent(&engine, nullptr, (root->left ? root->left.get() : root)->value.get(),
                                          renaming);
        settle();
    }
};

TEST_P(ConditionEditing, PriceInAListBetweenBoundsAndContainingAQuote)
{
    openWhere({});
    clickAdd(table());
    clickInRow(table(), 0, "<value>");
    pickNode("price");

    chooseOperator("is in list");
    enterList("1, 2, 3");
    // A list that is taken apart is written without the typed blanks: "1, 2, 3" becomes (1,2,3).
    EXPECT_EQ(where(), "price IN (1,2,3)");

    chooseOperator("is between");
    clickRightValue();
    retype("5");
    // Tab goes from the lower bound to the upper one within the same popover, and leaving the
    // upper bound commits both.
    press(Qt::Key_Tab);
    enterLine("10");
    EXPECT_EQ(where(), "price BETWEEN 5 AND 10");

    chooseOperator("contains");
    clickRightValue();
    enterLine("O'Brien");
    // The text is O'Brien. Writing it doubles the quote and adds a % on each side, and both belong
    // to the SQL only.
    EXPECT_EQ(where(), "price LIKE '%O''Brien%'");

    chooseOperator("=");
    // Going back to "=" starts from the bare text again, so neither the wildcards nor a second
    // doubling of the quote may remain.
    EXPECT_EQ(where(), "price = 'O''Brien'");
}

TEST_P(ConditionEditing, AConditionCanBeWrittenByKeyboardAlone)
{
    openWhere("orders.id = 1");
    click(rowOf(table(), 0));
    // The first Tab goes from the row to its left value. Space opens the editor on id, Down moves
    // to the next field, customer_id, and Return takes it.
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    // The menu opens on the current operator "=", so one step down is "<>".
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    // type() adds to the 1 that is there, where retype() would replace it. Hence the 17 in the
    // result.
    type("7");
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(where(), "customer_id <> 17");
}

TEST_P(ConditionEditing, OpeningEveryEditorAndClickingAwayChangesNothing)
{
    openWhere("price > 5 AND m.id = e.gone AND NOT (e.id IN (1, m.id, 'a\r\nb') OR e.id IN (SELECT 1)) "
              "AND e.id BETWEEN m.id AND 2 AND e.placed IS NULL AND NOT EXISTS (SELECT 'x\n y') AND e.placed LIKE 'a%'",
              "orders e, orders m");
    // Turns the last condition from plain LIKE into "begins with", so that this editor is covered
    // too. The row number is taken before clickAdd() puts a new, still empty condition after it.
    chooseOperator("begins with", table()->numberOfRows() - 1);
    clickAdd(table());
    const std::string before = engine.buildQuery();
    int notices = 0;
    const Subscription subscription = observeNotification(TopLevelQueryComponentElementDidModifyNotification,
                                                          engine.identifier(), [&](const Notification&) { ++notices; });

    // The exact count guards the test itself: if the helper found no editors to open, the
    // comparison below would hold without showing anything.
    EXPECT_EQ(openAndLeaveEveryEditor(table()), 16);
    // Row 0 already is price > 5. Choosing the operator that is set must be no change either.
    chooseOperator(">");
    EXPECT_EQ(engine.buildQuery(), before);
    EXPECT_EQ(notices, 0);
}

TEST_P(ConditionEditing, RowsShowTheNamesAsTheQueryWritesThemWhenAnEditChangesItsStyle)
{
    // Without a column of its own the select list is a bare star, and with it the query writes bare names.
    open("SELECT o.id FROM orders AS o WHERE o.price > 1 AND ( o.price > 2 OR o.placed IS NULL )");
    showTab("SELECT");
    clickInRow(table(), 0, "Remove");
    showTab("WHERE");
    // The rows are read before the query is opened anew, as they must already show the bare names
    // that the removal in another tab brought about.
    const Texts shown = rowTexts(table());
    const std::string written = engine.buildQuery();
    EXPECT_EQ(sql(), "SELECT * FROM orders AS o WHERE price > 1 AND ( price > 2 OR placed IS NULL )");

    open(written);
    showTab("WHERE");
    EXPECT_EQ(shown, rowTexts(table()));
}

TEST_P(ConditionEditing, ATypedValueShowsTheBracketsThatTheQueryWritesAroundIt)
{
    struct Case {
        const char* sql;
        DatabaseType type;
        const char* tab;
        // Only Left needs its own way into the editor. LowerBound goes the same way as Right,
        // because the editor of BETWEEN opens on its lower bound.
        enum { Left, Right, LowerBound } side;
        const char* typed;
        const char* written;
    };
    // Without brackets the typed text would regroup the condition: id LIKE 1 = 1 OR 2 = 3 has OR
    // at its top, and the LIKE would compare with 1 only.
    const std::array Cases{
        Case{"SELECT * FROM orders AS o WHERE o.id LIKE 1", DatabaseTypeMariaDB, "WHERE", Case::Right, "1 = 1 OR 2 = 3",
             "SELECT * FROM orders AS o WHERE id LIKE (1 = 1 OR 2 = 3)"},
        // Also after an aggregate, where a negation would take the comparison in, and before another condition.
        Case{"SELECT o.id FROM orders AS o GROUP BY o.id HAVING COUNT(o.id) > 1 AND COUNT(o.id) < 9",
             DatabaseTypeMariaDB, "HAVING", Case::Right, "NOT 1 = 2",
             "SELECT o.id FROM orders AS o GROUP BY o.id HAVING COUNT(o.id) > (NOT 1 = 2) AND COUNT(o.id) < 9"},
        // And on the left.
        Case{"SELECT * FROM orders AS o WHERE o.id = 1", DatabaseTypePostgreSQL, "WHERE", Case::Left, "1 = 1 OR 2 = 3",
             "SELECT * FROM orders AS o WHERE (1 = 1 OR 2 = 3) = 1"},
        // And as a bound of BETWEEN.
        Case{"SELECT * FROM orders AS o WHERE o.id BETWEEN 1 AND 9 OR o.id = 0", DatabaseTypePostgreSQL, "WHERE",
             Case::LowerBound, "1 = 2 AND 3 = 3",
             "SELECT * FROM orders AS o WHERE id BETWEEN (1 = 2 AND 3 = 3) AND 9 OR id = 0"},
    };
    for (const Case& test : Cases) {
        open(test.sql, test.type);
        showTab(test.tab);
        if (test.side == Case::Left) {
            click(cell(0)->leftValueTextField());
            enterCustomText(test.typed);
        } else {
            clickRightValue();
            retype(test.typed);
            press(Qt::Key_Return, Qt::ControlModifier);
        }
        // Must be read before the query is opened again, because that replaces the rows.
        const Texts shown = rowTexts(table());
        EXPECT_EQ(sql(), test.written);
        // The rows of the text read back are the same.
        open(engine.buildQuery(), test.type);
        showTab(test.tab);
        EXPECT_EQ(shown, rowTexts(table())) << test.written;
    }
}

TEST_P(ConditionEditing, TurningCustomAndBackKeepsTheNotAndTheConnective)
{
    openWhere("a = 1 OR NOT b = 2");
    // Custom takes in only b = 2. The NOT and the OR belong to the row around it, so they must be
    // neither doubled nor lost on the way there and back.
    chooseOperator("[Custom]", 1);
    EXPECT_EQ(where(), "a = 1 OR NOT b = 2");
    chooseOperator("is null", 1);
    EXPECT_EQ(where(), "a = 1 OR NOT b IS NULL");
    clickInRow(table(), 1, "NOT");
    EXPECT_EQ(where(), "a = 1 OR b IS NULL");
}

TEST_P(ConditionEditing, CustomStartsFromTheConditionAndAnotherOperatorTakesBackItsOperands)
{
    openWhere("a = 1 AND b = 2");
    chooseOperator("[Custom]", 1);
    EXPECT_EQ(where(), "a = 1 AND b = 2");
    // The custom text is read as a condition again, which gives back b and 2 as operands for the
    // new operator.
    chooseOperator(">", 1);
    EXPECT_EQ(where(), "a = 1 AND b > 2");

    chooseOperator("[Custom]", 1);
    clickInRow(table(), 1, "b > 2");
    enterCustomText("b = 3 OR b = 4");
    // An OR inside a row that is joined by AND needs brackets in the SQL. The row itself shows the
    // text without them, which is why the next click looks for it bare.
    EXPECT_EQ(where(), "a = 1 AND (b = 3 OR b = 4)");
    clickInRow(table(), 1, "b = 3 OR b = 4");
    enterCustomText("b < 5");
    // Takes the operands from the text typed last, b < 5, and not from the b > 2 that the row held
    // before.
    chooseOperator("<>", 1);
    EXPECT_EQ(where(), "a = 1 AND b <> 5");
}

TEST_P(ConditionEditing, TheRightValueKeepsItsMeaningUnderAnotherOperator)
{
    struct Step {
        const char* title;
        const char* condition;
    };
    // The steps of a case run one after another on the same row. From the list 'a','b','c', "="
    // and "contains" use the first value and "is between" the first two, yet all three are back
    // for "is not in list". A field such as price has no text for a pattern, so it gives '%%' and
    // returns with "=". The zeros of 007 survive because the number is kept as it was written.
    const std::pair<const char*, std::vector<Step>> cases[] = {
        {"id = 'it''s'", {{"ends with", "id LIKE '%it''s'"}, {"is null", "id IS NULL"}, {"<>", "id <> 'it''s'"}}},
        {"id = 007", {{"contains", "id LIKE '%007%'"}, {"begins with", "id LIKE '007%'"}, {"=", "id = 007"}}},
        {"id = price", {{"contains", "id LIKE '%%'"}, {"=", "id = price"}}},
        {"id IN (SELECT 1)", {{"=", "id = (SELECT 1)"}, {"is in list", "id IN (SELECT 1)"}}},
        {"id = (SELECT 1) + (SELECT 2)", {{"is in list", "id IN ((SELECT 1) + (SELECT 2))"}}},
        {"id IN ('a', 'b', 'c')",
         {{"=", "id = 'a'"},
          {"contains", "id LIKE '%a%'"},
          {"is between", "id BETWEEN 'a' AND 'b'"},
          {"is not in list", "id NOT IN ('a','b','c')"}}},
    };
    for (const auto& [start, steps] : cases) {
        openWhere(start);
        for (const Step& step : steps) {
            chooseOperator(step.title);
            EXPECT_EQ(where(), step.condition);
        }
    }
}

TEST_P(ConditionEditing, APatternIsALiteralOfTheKindThatItsTextCameFrom)
{
    // Without its N, a pattern of SQL Server under a Latin1 collation turns Ł into ? and matches other rows.
    const std::tuple<DatabaseType, const char*, const char*, const char*> cases[] = {
        {DatabaseTypeSQLServer, "name = N'Łódź'", "begins with", "name LIKE N'Łódź%'"},
        {DatabaseTypeSQLServer, "name = N'日本_[x]'", "contains", "name LIKE N'%日本[_][[]x]%'"},
        {DatabaseTypeOracle, "name = n'日本'", "ends with", "NAME LIKE N'%日本'"},
        {DatabaseTypeOracle, "name = Nq'[it's]'", "contains", "NAME LIKE N'%it''s%'"},
        {DatabaseTypeMariaDB, "name = N'Łódź'", "does not contain", "name NOT LIKE N'%Łódź%'"},
        {DatabaseTypeMySQL, "name = 'Łódź'", "begins with", "name LIKE 'Łódź%'"},
    };
    // Takes the dialect as well, since the prefix and the escaping of a pattern depend on it.
    const auto openIn = [this](DatabaseType type, const std::string& condition) {
        open("SELECT * FROM orders WHERE " + condition, type);
        settle();
        showTab("WHERE");
    };
    for (const auto& [type, start, title, condition] : cases) {
        SCOPED_TRACE(start);
        openIn(type, start);
        chooseOperator(title);
        EXPECT_EQ(where(), condition);
    }

    // A text that the user types instead is of the same kind.
    openIn(DatabaseTypeSQLServer, "name = N'Łódź'");
    chooseOperator("begins with");
    clickRightValue();
    enterLine("Kraków");
    EXPECT_EQ(where(), "name LIKE N'Kraków%'");
    // The N must outlast both the typing and the change of operator.
    chooseOperator("=");
    EXPECT_EQ(where(), "name = N'Kraków'");
}

TEST_P(ConditionEditing, AMissingBoundIsRedOnlyWhileItCounts)
{
    openWhere("price = 1");
    chooseOperator("is between");
    clickRightValue();
    retype("2");
    // Leaves the popover with just the lower bound filled in. That is accepted, and the missing
    // upper bound is the one red text.
    clickOutsidePopover();
    EXPECT_EQ(redTexts(table()).size(), 1u);
    // "=" has no use for a second bound, so the gap no longer counts, and the 2 typed as lower
    // bound becomes the value.
    chooseOperator("=");
    EXPECT_EQ(where(), "price = 2");
    EXPECT_EQ(redTexts(table()), Texts{});
}

TEST_P(ConditionEditing, AListIsTakenApartOnlyIfItIsExactlyOneList)
{
    openWhere("id IN (0)");
    // None of these is one complete list. The first reads as id IN (1) OR y IN (2) once it stands
    // between the brackets, so splitting it at commas or dropping blanks could change its meaning.
    // Such a text is written back exactly as typed.
    for (const std::string text : {"1) OR y IN (2", "1) ORDER BY (2", "1) GROUP BY (2", "1, (2", "1) IN (2"}) {
        enterList(QString::fromStdString(text));
        EXPECT_EQ(where(), "id IN (" + text + ")");
    }

    enterList("'a\nb', -- why\n2 -- and why");
    // Comments are dropped, since the last one would otherwise swallow the closing bracket. The
    // line break inside the literal is data and has to stay, so the laid-out text is searched
    // here.
    EXPECT_NE(engine.buildQuery().find("IN ('a\nb',2)"), std::string::npos) << engine.buildQuery();

    enterList(" ");
    EXPECT_EQ(redTexts(table()).size(), 1u);
    EXPECT_THAT(cell(0)->rightValueTextField()->toolTip().toStdString(), testing::HasSubstr("Condition is empty"));
}

TEST_P(ConditionEditing, FieldsInAListAndAnUntouchedBoundFollowTheirSource)
{
    openWhere("c.id IN (0) AND c.id BETWEEN o.id AND 5", "orders o, customers c");
    enterList("o.price, c.id, city");
    clickRightValue(1);
    // Passes over the lower bound o.id without touching it. It must remain a field of its source
    // and not turn into mere text.
    press(Qt::Key_Tab);
    enterLine("6");

    renameFirstSource({.alias = "sold"});
    // o.price was typed as text and o.id was only passed over, yet both follow the new alias. c.id
    // and the bare city do not name the renamed source and stay.
    EXPECT_EQ(where(), "c.id IN (sold.price,c.id,city) AND c.id BETWEEN sold.id AND 6");
    EXPECT_EQ(redTexts(table()), Texts{});
}

TEST_P(ConditionEditing, OnlyHavingOffersAggregates)
{
    openWhere("id = 1 GROUP BY id HAVING orders.id > 1");
    click(cell(0)->leftValueTextField());
    EXPECT_FALSE(findShown<QComboBox>(shownPopover()));
    // Closes the popover before the tab is changed, so that the next search finds the one opened
    // in HAVING.
    press(Qt::Key_Escape);

    showTab("HAVING");
    click(cell(0)->leftValueTextField());
    click(findShown<QComboBox>(shownPopover()));
    type("SUM");
    pickNode("price");
    EXPECT_EQ(where(), "id = 1 GROUP BY id HAVING SUM(price) > 1");
}

TEST_P(ConditionEditing, AnEditWhoseConditionIsGoneIsDropped)
{
    openWhere("price = 1");
    clickRightValue();
    type("0");
    // Replaces the whole query while the editor, now showing 10, is still open. Leaving it would
    // commit into a condition that no longer exists, and must not land in the new one either.
    engine.parseQuery("SELECT * FROM orders WHERE id = 2");
    settle();
    clickOutsidePopover();
    EXPECT_EQ(where(), "id = 2");
}

TEST_P(ConditionEditing, ADoubleClickOnTheOperatorOnlyOpensItsMenu)
{
    // The menu does not fit below the row and so comes to lie over the operator, where the second click lands.
    for (const int windowHeight : {780, 500}) {
        SCOPED_TRACE(windowHeight);
        open("SELECT * FROM orders WHERE NOT name LIKE 'x%'", DatabaseTypeMariaDB);
        window.resize(window.width(), windowHeight);
        showTab("WHERE");
        QWidget* field = cell(0)->compareOperatorTextField();
        // In global coordinates, as is the geometry of the menu that it is compared with below.
        const QPoint point = field->mapToGlobal(field->rect().center());

        doubleClick(field);
        ASSERT_TRUE(shownMenu());
        // Checks the setup: only if the menu lies over this point can the second click hit an
        // entry by mistake.
        ASSERT_TRUE(shownMenu()->geometry().contains(point));
        EXPECT_EQ(where(), "NOT name LIKE 'x%'");
        EXPECT_EQ(rowTexts(table()), Texts{"NOT name is like 'x%'"});

        chooseMenuItem("begins with");
        EXPECT_EQ(rowTexts(table()), Texts{"NOT name begins with x%"});
        EXPECT_EQ(where(), R"(NOT name LIKE 'x\\%%')");
    }
}

QB_UNDER_BOTH_HOOKS(ConditionEditing);

} // namespace
} // namespace QB::Testing
