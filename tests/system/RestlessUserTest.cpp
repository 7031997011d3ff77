// Random gestures in the real window, while its host meddles. Three variables set the run:
//
//     QB_RESTLESS_GESTURES   how many gestures each pair of hooks gets
//     QB_RESTLESS_SEED       the seed of the first round; each further round takes the next number
//     QB_RESTLESS_TRACE      if set, every gesture and every new text of the query is printed
//
// Timers and the worker run in real time, so a seed repeats its round closely but not always exactly.
#include "system/RestlessUser.h"

#include "system/WindowContents.h"
#include "window/QBQueryPreviewBasicPanelViewController.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <iostream>

namespace QB::Testing {

namespace {

constexpr int DefaultGestures = 600;
constexpr int GesturesPerRound = 200;
constexpr int GesturesBetweenChecks = 40;

int setting(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

class RestlessUserTest : public HookedTest {
protected:
    void playRound(unsigned seed)
    {
        Dice dice(seed);
        const Diary diary = [this](const std::string& entry) { note(entry); };
        RestlessHost host(hooks, dice, diary);
        RestlessUser user(host, dice, diary);
        hooks.errors.clear();
        host.setCalm(false);
        for (int gesture = 0; gesture < GesturesPerRound && !HasFailure(); ++gesture) {
            const std::string before = host.shop().sql();
            user.makeGesture();
            if (const std::string after = host.shop().sql(); after != before) {
                ++tally["edits"];
                trace("    " + after);
            }
            if (!dice.oneIn(GesturesBetweenChecks))
                continue;
            note("check");
            host.setCalm(true);
            expectModelIsShown(host.shop(), user);
            EXPECT_LE(std::ssize(hooks.errors), host.badTexts() + user.riskyCommands())
                << testing::PrintToString(hooks.errors);
            host.setCalm(false);
        }
        // Whatever is open stays open, and whatever is queued stays queued.
        for (int count = dice.below(3); count > 0; --count)
            host.meddle();
        if (dice.oneIn(2))
            host.shop().window.close();
    }

    /// What the worn window shows must be what a new window makes of the same engine.
    static void expectModelIsShown(ShopWindow& shop, RestlessUser& user)
    {
        processEvents();
        user.comeToRest();
        const std::string sql = shop.engine.buildQuery();
        shop.window.previewPanel()->updatePreviewQuery();
        processEvents();
        EXPECT_EQ(shop.window.previewPanel()->editor()->toPlainText().toStdString(), sql);
        const Texts shown = contentsOf(shop.window);

        QueryBuilderWindowController fresh;
        fresh.setModal(false);
        fresh.setAttribute(Qt::WA_DontShowOnScreen);
        fresh.setEngine(&shop.engine);
        fresh.show();
        processEvents();
        EXPECT_EQ(joined(shown), joined(contentsOf(fresh))) << sql;
        EXPECT_EQ(shop.engine.buildQuery(), sql) << "Merely looking has changed the query";
    }

    /// As one text, of which a failed comparison prints the differing lines.
    static std::string joined(const Texts& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + '\n';
        return text;
    }

    void note(const std::string& entry)
    {
        ++tally[entry];
        trace(entry);
    }

    static void trace(const std::string& line)
    {
        // Flushed at once, so that the last gesture before a crash is in the output.
        if (qEnvironmentVariableIsSet("QB_RESTLESS_TRACE"))
            std::cout << line << '\n' << std::flush;
    }

    std::map<std::string, int> tally;
};

TEST_P(RestlessUserTest, TheWindowSurvivesAndShowsExactlyTheModel)
{
    const int rounds = setting("QB_RESTLESS_GESTURES", DefaultGestures) / GesturesPerRound;
    const int firstSeed = setting("QB_RESTLESS_SEED", 1);
    for (int seed = firstSeed; seed < firstSeed + rounds && !HasFailure(); ++seed) {
        std::cout << "Round with seed " << seed << '\n' << std::flush;
        playRound(seed);
        hooks.holdWorker(false);
        hooks.settle();
        processEvents();
    }
    for (const auto& [entry, count] : tally)
        std::cout << count << '\t' << entry << '\n';
    EXPECT_GT(tally["edits"], rounds * GesturesPerRound / 10) << "The gestures miss their aims";
}

QB_UNDER_BOTH_HOOKS(RestlessUserTest);

} // namespace

} // namespace QB::Testing
