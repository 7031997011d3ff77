/*
 * Checks which text the preview shows, which parts it highlights and when it generates anew. Tests
 * change the query through the engine or post focus notices, let the queued work run, and then
 * read the editor through text() and highlights(). The preview is a subclass that records calls,
 * so a test can count how often new text arrived.
 */
#include "controls/QBSpinner.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "support/ui/ShopWindow.h"
#include "window/QBQueryPreviewBasicPanelViewController.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <gmock/gmock.h>

using namespace QB;
using namespace QB::Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Counts the texts and still passes them to the base class, so the editor fills as usual. The
// calls about subquery controls are only recorded.
struct HostPreview : QBQueryPreviewBasicPanelViewController {
    void setPreviewQueryText(const QString& text) override
    {
        ++texts;
        QBQueryPreviewBasicPanelViewController::setPreviewQueryText(text);
    }
    void setHasSubqueryControls(bool hasControls) override { subqueryControls.push_back(hasControls); }

    int texts = 0;
    std::vector<bool> subqueryControls;
};

class Preview : public WindowTest {
protected:
    Preview() { window.setPreviewPanel(preview); }

    SQLSelectStmtComponent& query() { return *static_cast<SQLSelectStmtComponent*>(engine.topLevelQueryComponent(0)); }
    template <class Source>
    Source* source()
    {
        // Takes the first source of the type without a check, so the query must hold at least one.
        return Tools::obtainItemSourceComponents<Source>(query().from.root.get())[0];
    }

    std::string text() const { return preview->editor()->toPlainText().simplified().toStdString(); }

    // Whitespace runs become one space, so the expected strings don't depend on where the
    // generated SQL breaks its lines.
    std::vector<std::string> highlights() const
    {
        std::vector<std::string> texts;
        for (const auto& selection : preview->editor()->extraSelections())
            texts.push_back(
                selection.cursor.selection().toPlainText().replace(QRegularExpression("\\s+"), " ").toStdString());
        return texts;
    }

    void catchUp()
    {
        preview->updatePreviewQuery();
        settle();
    }

    void focus(const AbstractQueryComponent* component, bool isFocused = true)
    {
        const PropertyMap payload{{"component", component}, {"focused", int(isFocused)}};
        engine.notifyChange(ComponentFocusChangedNotification, &payload);
    }

    void setLimit(int rowCount)
    {
        engine.modify<ELEMSQLLimitExpr>(
            TopLevelQueryComponentElementLimit, 0,
            [=](auto* limit) {
                limit->rowCount = rowCount;
                return true;
            },
            nullptr);
    }

    // Initialised before the constructor body runs, which hands it to the window.
    HostPreview* preview = new HostPreview;
};

TEST_P(Preview, HighlightsFromItsFirstTextOnWhateverStandsBefore)
{
    engine.setDatabaseInfo(DatabaseTypeSQLite, 0);
    // The emoji takes two UTF-16 units but four UTF-8 bytes, ö and ß take two bytes each, and \r\n
    // is two characters for one line break. Offsets counted in the wrong unit would shift the
    // highlights behind them.
    engine.parseQuery("SELECT '😀\r\n' FROM größe g JOIN b ON g.x = b.x WHERE b.y = 1 AND b.z = 2");
    settle();
    window.setEngine(&engine);

    focus(source<SQLJoinSourceNodeComponent>());
    settle();
    EXPECT_THAT(highlights(), ElementsAre("JOIN", "ON g.x = b.x"));

    focus(source<SQLJoinSourceNodeComponent>(), false);
    focus(query().where.conditions.get());
    settle();
    EXPECT_THAT(highlights(), ElementsAre("b.y = 1"));
}

TEST_P(Preview, ForgetsAComponentThatGoesRightAfterItsFocusNotice)
{
    open("SELECT * FROM a WHERE x = 1");
    focus(query().where.conditions.get());
    // The condition goes before the queued work of the focus notice has run, so the preview must
    // not reach for it afterwards.
    engine.modify<ELEMSQLConditionExpr>(
        TopLevelQueryComponentElementWhere, 0,
        [](auto* where) {
            where->conditions.reset();
            return true;
        },
        nullptr);
    settle();
    catchUp();
    EXPECT_EQ(text(), "SELECT * FROM a");
    EXPECT_THAT(highlights(), IsEmpty());
}

TEST_P(Preview, MarksAnOpenSubqueryOrShowsItAlone)
{
    open("SELECT * FROM (SELECT id FROM orders) q");
    window.setPreviewPanel(preview);
    engine.pushNewLayerTopLevelQueryComponent(source<SQLSubquerySourceComponent>()->statement.get(), "q");
    settle();
    catchUp();
    EXPECT_THAT(highlights(), ElementsAre("SELECT id FROM orders"));

    preview->setShowCurrentLayerOnly(true);
    settle();
    EXPECT_EQ(text(), "SELECT id FROM orders");
    EXPECT_THAT(highlights(), IsEmpty());
    // These are the calls of the whole test: exactly two, first false and then true.
    EXPECT_THAT(preview->subqueryControls, ElementsAre(false, true));
}

TEST_P(Preview, GeneratesOnceForABurstAndIsNotStarvedByChanges)
{
    open();
    const int textsBefore = preview->texts;
    for (int rowCount = 1; rowCount <= 10; ++rowCount)
        setLimit(rowCount);
    ASSERT_TRUE(waitUntil([&] { return preview->texts > textsBefore; }));
    EXPECT_EQ(preview->texts, textsBefore + 1);
    EXPECT_THAT(text(), HasSubstr("LIMIT 10"));

    // Each poll sends another change. If a change put off the pending text every time, LIMIT 11
    // would never appear.
    EXPECT_TRUE(waitUntil([&] {
        setLimit(11);
        return text().ends_with("LIMIT 11");
    }));
}

TEST_P(Preview, AnOldResultDoesNotReplaceANewerOne)
{
    open();
    std::vector<Callback::Job> results;
    const auto mainHook = Callback::runOperationOnMainThread;
    for (const int rowCount : {1, 2}) {
        setLimit(rowCount);
        settle();
        // Holds the results back instead of running them. The settle() before it lets earlier jobs
        // pass through the real hook, and the hook is put back each round so that the next change
        // is handled normally.
        Callback::runOperationOnMainThread = [&](const Callback::Job& job) { results.push_back(job); };
        catchUp();
        Callback::runOperationOnMainThread = mainHook;
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(findShown<QBSpinner>(preview));

    // The newer result runs first. The older one, with LIMIT 1, must then change nothing.
    results[1]();
    results[0]();
    EXPECT_THAT(text(), HasSubstr("LIMIT 2"));
    EXPECT_FALSE(findShown<QBSpinner>(preview));
}

QB_UNDER_BOTH_HOOKS(Preview);

} // namespace
