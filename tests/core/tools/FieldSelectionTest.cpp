/*
 * Ticks and unticks the fields of a FROM item and checks what this does to the select list. tick
 * handles one field, or the star when the name is empty, and tickAll handles all fields with or
 * without the star. Items are looked up by alias or table name on each call, so they fit the query
 * loaded last.
 */
#include "core/tools/FieldSelection.h"

#include "core/tools/Editing.h"

namespace QB::Testing {
namespace {

class FieldSelection : public Editing {
protected:
    void tick(const char* name, const std::string& field, bool select)
    {
        Tools::SQL::changeItemComponentFieldSelection(engine(), this, item(name), field, select);
    }

    void tickAll(const char* name, bool includeWildcard, bool select)
    {
        Tools::SQL::changeItemComponentAllSelection(engine(), this, item(name), includeWildcard, select);
    }
};

TEST_P(FieldSelection, UntickingRemovesEveryPlainEntryOfTheField)
{
    load("SELECT SUM(a.x), a.x AS n, b.x FROM a, b");
    tick("a", "x", true);
    tick("a", "", true);
    EXPECT_EQ(clause(Select), "SUM(a.x), a.x AS n, b.x, a.x, a.*");

    tick("a", "x", false);
    tick("a", "y", false);
    // Both a.x AS n and the plain a.x are gone, while SUM(a.x) stays because the field is merely
    // used inside it. Unticking y, which had no entry, gives no notice, hence three for four
    // calls.
    EXPECT_EQ(clause(Select), "SUM(a.x), b.x, a.*");
    EXPECT_THAT(notices(), ElementsAre(Select, Select, Select));

    load("SELECT SUM(q.x), q.x FROM (SELECT a.x FROM a) AS q");
    tick("q", "x", false);
    EXPECT_EQ(clause(Select), "SUM(q.x)");
}

TEST_P(FieldSelection, ARowLimitInTheSelectListOutlastsTheLastField)
{
    load("SELECT TOP 10 x FROM a", DatabaseTypeSQLServer);
    tick("a", "x", false);
    // An empty select list would not be valid here, so a star takes the place of the last field
    // and TOP 10 stays in front of it.
    EXPECT_EQ(sql(), "SELECT TOP 10 * FROM shop.a");
}

TEST_P(FieldSelection, SelectAllAddsWhatIsMissing)
{
    load("SELECT a.y FROM a, (SELECT 1 AS n, b.x FROM b) AS q, f() AS u");
    tickAll("a", true, true);
    tickAll("q", false, true);
    // a.y was there already and is not added twice. The columns of q are those its own select list
    // gives.
    EXPECT_EQ(clause(Select), "a.y, a.*, a.id, a.x, a.z, q.n, q.x");
    EXPECT_THAT(notices(), SizeIs(2));

    // All of a is selected by now, and the function u gives no columns to add, so neither call
    // changes anything.
    tickAll("a", true, true);
    tickAll("u", true, true);
    EXPECT_THAT(notices(), IsEmpty());

    // Without the wildcard, the single fields go and a.* stays.
    tickAll("a", false, false);
    EXPECT_EQ(clause(Select), "a.*, q.n, q.x");
    tickAll("a", true, false);
    EXPECT_EQ(clause(Select), "q.n, q.x");
}

TEST_P(FieldSelection, TheTwoSidesOfASelfJoinAreTickedApart)
{
    load("SELECT 1 FROM customers e, customers m");
    // Both items are the same table, so the alias has to decide which side an entry belongs to.
    tick("e", "id", true);
    tickAll("m", false, true);
    EXPECT_EQ(clause(Select), "1, e.id, m.id, m.name, m.city");

    tick("m", "id", false);
    tickAll("m", true, false);
    EXPECT_EQ(clause(Select), "1, e.id");
}

QB_UNDER_BOTH_HOOKS(FieldSelection);

} // namespace
} // namespace QB::Testing
