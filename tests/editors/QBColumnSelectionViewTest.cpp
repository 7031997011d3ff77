/*
 * Tests the tree from which a field or a source is picked, on its own in a popover and without a
 * list around it. show() builds the picker for a kind of contents and an optional preset, and the
 * result arrives in `picked` when the popover closes. The tests cover which nodes each kind
 * offers, what a preset selects, what a pick keeps of it, and how answers from the catalog that
 * come late or come back empty are dealt with.
 */
#include "editors/pickers/QBColumnSelectionView.h"

#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "core/model/Components.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/Searches.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

#include <QComboBox>

#include <algorithm>

namespace QB::Testing {
namespace {

// Stands both for no pick and for no selected node, so that either can be compared as a text.
constexpr char Nothing[] = "(nothing)";

class FieldPicker : public WindowTest {
protected:
    /// The window would close it only when `picked` is gone.
    void TearDown() override
    {
        if (shownPopover())
            shownPopover()->closePopover(false);
    }

    // Returns with the popover still open. `picked` is not reset here, so until this popover
    // closes it holds the result of the one before.
    void show(PickerContents contents, AbstractQueryComponent* preset = nullptr)
    {
        // Read before `contents` is moved into the picker, and copied into the completion block,
        // which runs after this method has returned.
        const bool picksSources = contents.kind == PickerContents::Sources;
        picker = new QBColumnSelectionView(&engine, std::move(contents));
        picker->setSupportAggregate(!picksSources);
        picker->presetWithComponent(preset);

        auto* popover = new QBInputPopover(&window);
        popover->setView(picker, false);
        popover->setCompletionBlock([this, picksSources](bool) {
            // The flag of the block is ignored. Whether something was picked shows in the
            // component alone, which is null if nothing was.
            picked = picksSources ? textOf(picker->pickedSource().get()) : textOf(picker->pickedColumn().get());
        });
        popover->show();
        settle();
    }

    std::string textOf(const AbstractQueryComponent* component) const
    {
        return component ? stringifyComponent(component, engine.databaseInfo(), engine.currentSchema()) : Nothing;
    }

    SQLSelectStmtComponent& statement() const { return *Tools::obtainSelectStatement(&engine); }
    SQLAbstractColumnComponent* column(int index) const { return statement().select.columns.at(index).get(); }
    Texts nodes() const { return shownItemNames(picker->outlineView()); }

    /// The selected node, after the name of its parent.
    std::string selection() const
    {
        const auto* node = picker->outlineView()->selectedItem();
        if (!node)
            return Nothing;
        return ((node->parentItem() ? node->parentItem()->name() + " / " : "") + node->name()).toStdString();
    }

    QBColumnSelectionView* picker = nullptr;
    std::string picked;
};

TEST_P(FieldPicker, EachOwnerGetsItsTree)
{
    // Added before the query is opened. The table lies in a second schema, which is why its node
    // is called archive.old.
    catalog.tables.push_back({"archive", "old", {"id"}});
    open("SELECT COUNT(*) AS n, 1 + 1 AS two, q.x FROM (SELECT x FROM a) q, (SELECT 1), big_orders b, archive.old");

    // The select list gives each source a star, even the subquery without an alias. Conditions and
    // sort keys cannot name that subquery, so it is absent there. ORDER BY adds the aliases n and
    // two, but not q.x, which has none.
    const std::pair<PickerContents::Kind, Texts> trees[] = {
        {PickerContents::SelectList,
         {"All fields (*)", "shop.b (*)", "  id", "  price", "archive.old (*)", "  id", "q (*)", "  x",
          "<Missing alias - Subquery> (*)"}},
        {PickerContents::Condition, {"b", "  id", "  price", "archive.old", "  id", "q", "  x"}},
        {PickerContents::OrderBy,
         {"Alias (Columns)", "  n", "  two", "b", "  id", "  price", "archive.old", "  id", "q", "  x"}},
    };
    for (const auto& [kind, expected] : trees) {
        show({kind});
        EXPECT_EQ(nodes(), expected);
        press(Qt::Key_Escape);
    }
}

TEST_P(FieldPicker, ConfirmingThePresetPicksNothing)
{
    open("SELECT m.id, m.gone, price, e.*, *, COUNT(*), q.x, 'a\nb' FROM orders e, orders m, (SELECT x FROM a) q");

    // One entry per column of the query. m.gone does not exist and a bare price could belong to e
    // or m, so neither selects a node; COUNT(*) selects the star that it counts.
    const Texts selections{"m (*) / id",     Nothing,          Nothing,     "e (*)",
                           "All fields (*)", "All fields (*)", "q (*) / x", Nothing};
    for (int index = 0; index < std::ssize(selections); ++index) {
        show({PickerContents::SelectList}, column(index));
        EXPECT_EQ(selection(), selections[index]);
        clickOutsidePopover();
        EXPECT_EQ(picked, Nothing) << textOf(column(index));
    }

    show({PickerContents::SelectList}, column(0));
    // Picking the node that the preset already stands for counts as no change. Index 1 is the id
    // of m, after that of e.
    pickNode("id", 1);
    EXPECT_EQ(picked, Nothing);
}

TEST_P(FieldPicker, APickKeepsItsSourceAndThePresetsAlias)
{
    open("SELECT SUM(m.id) AS total, gone FROM orders e, orders m ORDER BY total");

    show({PickerContents::SelectList}, column(0));
    pickNode("id", 0);
    // The pick changes only the field: the aggregate and the alias come from the preset, and e is
    // named because id alone would fit both sources.
    EXPECT_EQ(picked, "SUM(e.id) AS total");

    show({PickerContents::SelectList}, column(1));
    click(picker->aggregateComboBox());
    type("MAX");
    press(Qt::Key_Return);
    // The preset gone is in no source and so has no node, but choosing an aggregate still applies
    // to it.
    EXPECT_EQ(picked, "MAX(gone)");

    show({PickerContents::OrderBy}, statement().orderBy.columns.front().get());
    EXPECT_EQ(selection(), "Alias (Columns) / total");
    enterCustomText("  ");
    EXPECT_EQ(picked, Nothing);
}

TEST_P(FieldPicker, ClosesOnReturnButNotOnAnArrowOrAHeading)
{
    open("SELECT orders.id FROM orders");
    show({PickerContents::Condition}, column(0));
    // Two steps lead from id over customer_id to price. The arrows only move the selection, and
    // Return is what takes it.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_TRUE(shownPopover());
    press(Qt::Key_Return);
    EXPECT_EQ(picked, "shop.orders.price");

    show({PickerContents::Condition});
    // The name of a source is a heading in this tree and no field, so clicking it picks nothing
    // and the popover stays. TearDown() closes it.
    pickNode("orders");
    EXPECT_TRUE(shownPopover());
}

TEST_P(FieldPicker, AsksOnceForWhatIsMissingAndPreselectsWhenItArrives)
{
    catalog.tables.push_back({"archive", "old", {"id"}});
    catalog.tables.push_back({"archive", "hollow"});
    open();
    std::vector<NamePath> fetched;
    // Set after open(), so that only what is asked for from here on is counted.
    catalog.onFetch = [&](const NamePath& path) { fetched.push_back(path); };

    SQLIdentifierSourceComponent old({"archive"}, "old");
    old.alias = "o";
    show({PickerContents::Sources, {"archive", "unknown"}}, &old);
    EXPECT_EQ(selection(), "archive / old");
    pickNode("hollow");
    // The alias of the preset moves to the table picked instead.
    EXPECT_EQ(picked, "archive.hollow AS o");

    // Puts the table into the model directly, so that the next picker has to ask for its columns.
    statement().from.root =
        std::make_unique<SourceNode>(std::make_unique<SQLIdentifierSourceComponent>(NamePath{"archive"}, "hollow"));
    show({PickerContents::Condition});
    EXPECT_EQ(nodes(), Texts{"hollow"});
    EXPECT_EQ(std::ranges::count(fetched, NamePath{"archive"}), 1);
    // The table has no columns. The empty answer must count as an answer, or it would be asked for
    // again and again.
    EXPECT_EQ(std::ranges::count(fetched, NamePath{"archive", "hollow"}), 1);
}

TEST_P(FieldPicker, DropsAnswersThatComeAfterItHasClosed)
{
    open("SELECT * FROM (SELECT * FROM products) q");
    // Held before the picker opens, so its question for the columns of the subquery is still
    // unanswered when Escape closes it. Releasing the worker then delivers the answer to a picker
    // that is gone.
    hooks.holdWorker(true);
    show({PickerContents::SelectList});
    press(Qt::Key_Escape);
    hooks.holdWorker(false);
    settle();

    show({PickerContents::Condition});
    // A new picker must still get the columns, with the inner star resolved to those of products.
    EXPECT_EQ(nodes(), (Texts{"q", "  id", "  title", "  price"}));
}

QB_UNDER_BOTH_HOOKS(FieldPicker);

} // namespace
} // namespace QB::Testing
