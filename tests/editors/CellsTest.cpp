// What each kind of row reads.

#include "controls/Conversions.h"
#include "controls/QBButton.h"
#include "controls/QBClickableTextField.h"
#include "core/model/Components.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/cells/QBAnyExpressionTableCellView.h"
#include "editors/cells/QBCloseBracketTableCellView.h"
#include "editors/cells/QBConditionTableCellView.h"
#include "editors/cells/QBJoinTableCellView.h"
#include "editors/cells/QBOpenBracketTableCellView.h"
#include "editors/cells/QBSourceColumnTableCellView.h"
#include "editors/cells/QBSubqueryTableCellView.h"
#include "support/ui/Find.h"

#include <gtest/gtest.h>

namespace QB::Testing {
namespace {

const ComponentTexts Server(DatabaseInfo{DatabaseTypeSQLite, 0});

// Takes a temporary, so each reading comes from a cell newly built from the present state of its
// component. Child widgets become visible only with their parent, so the cell is shown before its
// text is gathered.
std::string reading(QBBaseTableCellView&& cell)
{
    cell.show();
    return textOf(&cell);
}

// All texts become values of one operand: "1", "2", "3" make a single component with three values,
// not three conditions.
std::unique_ptr<SQLConditionValueComponent> operand(const std::vector<std::string>& texts)
{
    auto value = std::make_unique<SQLConditionValueComponent>();
    for (const std::string& text : texts)
        value->values.push_back(std::make_unique<SQLAnyExpressionColumnComponent>(text));
    return value;
}

bool isRed(const QBClickableTextField* field)
{
    // An empty field displays its placeholder, so that is the colour that the user sees.
    const QColor color = field->text().isEmpty() ? field->placeholderColor() : field->textColor();
    return color == toQColor(Color::PanelWarningColor);
}

TEST(Cells, AFieldIsQualifiedByItsSource)
{
    SQLFieldColumnComponent column;
    const auto read = [&] { return reading(QBSourceColumnTableCellView(&column, Server)); };
    column.aggregate = "MAX";
    // With neither path nor name, both the field and the alias are placeholders, but the aggregate
    // is already around them.
    EXPECT_EQ(read(), "MAX(<field>) <Alias>");

    column.path = {"sales", "orders"};
    column.name = "price";
    column.alias = "top";
    EXPECT_EQ(read(), "MAX(sales.orders.price) (top)");

    SQLSubquerySourceComponent subquery;
    // Once a source is set, it takes the place of the path: sales.orders is no longer read, even
    // though the source still lacks an alias.
    column.source = &subquery;
    EXPECT_EQ(read(), "MAX(<Missing alias - Subquery>.price) (top)");

    subquery.alias = "q";
    // The name and the alias are still set, but a wildcard shows neither of them.
    column.isWildcard = true;
    column.aggregate.clear();
    EXPECT_EQ(read(), "q.*");
}

TEST(Cells, AConditionReadsLikeASentence)
{
    SQLCompareConditionComponent comparison;
    comparison.left = operand({"x"});
    comparison.right = operand({"1", "2", "3"});
    // The right side holds three values throughout, and the operator decides how many are read:
    // one for equality, none for null, two for between and all for a list.
    for (const auto& [op, text] : {std::pair(CompareOpEqual, "x = 1"),
                                   {CompareOpIsNull, "x is null"},
                                   {CompareOpBetween, "x is between 1 AND 2"},
                                   {CompareOpInList, "x is in list 1,2,3"}}) {
        comparison.compareOp = op;
        EXPECT_EQ(reading(QBConditionTableCellView(&comparison, Server)), text);
    }

    const auto custom = operand({"f(x)"});
    custom->isNegated = true;
    // The connective appears because another condition follows. It has no operator yet, hence the
    // placeholder for AND or OR.
    custom->next = operand({"y"});
    EXPECT_EQ(reading(QBConditionTableCellView(custom.get(), Server)), "NOT f(x) [Custom] <AND/OR>");
}

TEST(Cells, ABracketShowsItsNotAboveAndItsConnectiveBelow)
{
    SQLBracketedConditionComponent bracket;
    EXPECT_EQ(reading(QBOpenBracketTableCellView(&bracket)), "(");
    EXPECT_EQ(reading(QBCloseBracketTableCellView(&bracket)), ")");

    bracket.isNegated = true;
    bracket.next = operand({"y"});
    // The operator is stored in the condition that follows, but the closing bracket before it
    // shows it.
    bracket.next->logicOp = LogicOpOr;
    EXPECT_EQ(reading(QBOpenBracketTableCellView(&bracket)), "NOT (");
    EXPECT_EQ(reading(QBCloseBracketTableCellView(&bracket)), ") OR");
}

TEST(Cells, AJoinShowsTheConditionThatItsTypeTakes)
{
    SQLJoinSourceNodeComponent join;
    const auto read = [&] { return reading(QBJoinTableCellView(&join, Server)); };
    EXPECT_EQ(read(), "<Join> <Condition>");

    join.joinType = JoinTypeLeft;
    join.conditions = operand({"id"});
    EXPECT_EQ(read(), "LEFT JOIN [id]");
    join.usingMode = true;
    EXPECT_EQ(read(), "LEFT JOIN [USING: id]");
    // The condition and its USING mode are still set. A cross join takes no condition, so the cell
    // leaves them out instead of showing old values.
    join.joinType = JoinTypeCross;
    EXPECT_EQ(read(), "CROSS JOIN");
}

TEST(Cells, TextOnSeveralLinesRunsOnWithoutGaps)
{
    SQLSubquerySourceComponent subquery;
    subquery.statement = std::make_unique<SQLSelectStmtComponent>();
    subquery.statement->select.columns.push_back(std::make_unique<SQLAnyExpressionColumnComponent>("1"));
    QBSubqueryTableCellView cell(&subquery, Server);
    EXPECT_EQ(cell.valueTextField()->text().toStdString(), "SELECT 1");
    // The field runs the statement together on one line, while the tooltip keeps its line breaks.
    EXPECT_TRUE(cell.valueTextField()->toolTip().contains('\n'));

    // Each run of blanks with a line break in it becomes one space, so "+\r\n\t  f(" reads "+ f("
    // and the two breaks in the brackets leave "( )". The two spaces in the quoted text have no
    // break between them and stay.
    SQLAnyExpressionColumnComponent column("'a  b' +\r\n\t  f(\n\n)");
    EXPECT_EQ(reading(QBAnyExpressionTableCellView(&column)), "Expression 'a  b' + f( ) <Alias>");
}

TEST(Cells, OnlyTheInvalidPartIsRedAndSaysWhy)
{
    SQLCompareConditionComponent comparison(CompareOpEqual);
    QBConditionTableCellView condition(&comparison, Server);
    // The left side is just as empty, but only the side that was given a reason turns red.
    condition.setRightInvalidReason(InvalidReasonConditionEmpty);
    EXPECT_FALSE(isRed(condition.leftValueTextField()));
    EXPECT_TRUE(isRed(condition.rightValueTextField()));
    EXPECT_EQ(condition.rightValueTextField()->toolTip(), plainToolTip("Condition is empty"));

    SQLSubquerySourceComponent source;
    QBSubqueryTableCellView subquery(&source, Server);
    // This reason concerns the alias alone, so the statement next to it keeps its colour.
    subquery.setInvalidReason(InvalidReasonSubqueryMustHaveAlias);
    EXPECT_FALSE(isRed(subquery.valueTextField()));
    EXPECT_TRUE(isRed(subquery.aliasTextField()));

    SQLJoinSourceNodeComponent node;
    QBJoinTableCellView join(&node, Server);
    // Each reason brings a number that opens its line in the tooltip. The line with 1 comes first
    // there, although it is given last here.
    join.setInvalidReasons({{InvalidReasonConditionEmpty, 2}, {InvalidReasonParentNotExist, 1}});
    EXPECT_TRUE(isRed(join.joinTextField()));
    EXPECT_TRUE(isRed(join.conditionTextField()));
    EXPECT_EQ(join.conditionTextField()->toolTip(), plainToolTip("1 Parent does not exist\n2 Condition is empty"));

    SQLAnyExpressionColumnComponent number("3");
    QBAnyExpressionTableCellView sortKey(&number);
    sortKey.setInvalidReason(InvalidReasonPositionNotExist);
    EXPECT_TRUE(isRed(sortKey.valueTextField()));
    EXPECT_TRUE(sortKey.valueTextField()->toolTip().contains("Referenced column number does not exist"));
}

TEST(Cells, ALongTextLeavesTheButtonsInReach)
{
    SQLAnyExpressionColumnComponent column(std::string(100'000, 'x'));
    QWidget row;
    row.resize(400, 26);
    // The cell is declared after the row that becomes its parent, so it is destroyed first and
    // leaves the row's children before the row deletes them.
    QBAnyExpressionTableCellView cell(&column);
    cell.setParent(&row);
    // No layout manages the row, so the cell is fitted into its 400 by 26 by hand.
    cell.setGeometry(row.rect());
    row.show();
    EXPECT_TRUE(row.rect().contains(cell.deleteButton()->geometry()));
    // Only the long text may give way. The button keeps at least its preferred width and the alias
    // has exactly its own, so the expression field takes the whole shortage.
    EXPECT_GE(cell.addButton()->width(), cell.addButton()->sizeHint().width());
    EXPECT_EQ(cell.aliasTextField()->width(), cell.aliasTextField()->sizeHint().width());
}

} // namespace
} // namespace QB::Testing
