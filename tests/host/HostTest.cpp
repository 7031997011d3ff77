/*
 * Runs the example host as a user would and checks what it prints, refuses and remembers. Most
 * tests go through `run`, which queues the clicks first and then starts a session, so the clicks
 * happen inside the session's own event loop and the printed text comes back as a string. Settings
 * outlive a session: the fixture clears them once per test, so two runs in one test share them
 * while two tests do not. Other tests call the session, the database file or the option reader
 * directly, or start the real program when exit status and streams matter.
 */
#include "Session.h"
#include "SqliteFile.h"
#include "controls/QBItemBasedOutlineView.h"
#include "core/engine/QBEngine_MAC.h"
#include "support/Hooks.h"
#include "support/Query.h"
#include "support/ui/Find.h"
#include "window/QueryBuilderWindowController.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

#include <sstream>

namespace QB::Host {
namespace {

// In milliseconds, so a started host has thirty seconds to end before the test fails.
constexpr int WaitForExit = 30'000;

using namespace Testing;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Window = QueryBuilderWindowController;

class ExampleHost : public testing::Test {
protected:
    ExampleHost() { QSettings("qb", "qb-host").clear(); }

    /// Runs the host, lets `use` work in its window once that is idle, clicks `button`, and gives what was printed.
    static std::string run(const Options& options, const QString& button, const std::function<void(Window&)>& use = {})
    {
        // The timer must be set before `runSession`, which does not return until the window is
        // done with. At zero delay it fires once an event loop turns, and by then the window
        // stands. Capturing by reference is sound because the session ends within this function.
        QTimer::singleShot(0, [&] {
            Window* window = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                window = window ? window : qobject_cast<Window*>(widget);
            showWindow(*window);
            const QBEngine& engine = *window->engine();
            // Clicking earlier could act on a query that is still being parsed or on lists that
            // are still being filled.
            waitUntil([&] { return !engine.isParsingQuery() && !engine.isRefreshingIdentifierCandidateChildren(); });
            if (use)
                use(*window);
            click(findText(window, button));
        });
        std::ostringstream out;
        runSession(options, out);
        return out.str();
    }

    // Held for its lifetime alone, which spans the test body; no test here reads it.
    Hooks restoresTheHooks;
};

TEST_F(ExampleHost, JoinsTablesOnTheKeysOfTheDatabaseAndQuotesNames)
{
    const std::string printed = run({.dialect = DatabaseTypeMySQL}, "Build", [](Window& window) {
        EXPECT_EQ(findText(&window, "Build and Run"), nullptr);
        auto* tree = findShown<QBItemBasedOutlineView>(&window);
        doubleClick(itemOf(tree, "products"));
        doubleClick(itemOf(tree, "product reviews"));
        // The join does not have to be there as soon as the second table is. Without this wait,
        // Build could be clicked while the query still lacks it.
        waitUntil([&] { return window.engine()->buildQuery().find("JOIN") != std::string::npos; });
    });
    // The name with a space needs backticks in MySQL, while `products` stays bare.
    EXPECT_THAT(folded(printed),
                HasSubstr("FROM products INNER JOIN `product reviews` ON products.id = `product reviews`.product_id"));
}

TEST_F(ExampleHost, PrintsTheRowsTheErrorOrNothing)
{
    const Options options{.sql = "SELECT name, email FROM customers WHERE id IN (2, 4)"};
    // The query is printed first, then a blank line, the column names and the rows, with tabs
    // between values and the word NULL for a missing one. The text ends in `(2,4)` without the
    // space that was given, so it is the built query and not an echo of the input.
    EXPECT_THAT(run(options, "Build and Run"),
                testing::EndsWith("(2,4)\n\nname\temail\nBrian O'Brien\tbrian@example.com\nDaisuke Mori\tNULL\n"));
    EXPECT_EQ(run(options, "Cancel"), "");
    // An error from the database is not printed but leaves the session as an exception.
    EXPECT_THAT([] { run({.sql = "SELECT nope(1)"}, "Build and Run"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("no such function")));
}

TEST_F(ExampleHost, EndsAtOnceOnAFileOrATextThatItCannotOpen)
{
    // Before any window: the window would offer a query that it was not given. Should one open, this ends it.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Window*>(widget))
                click(findText(window, "Cancel"));
        }
    });
    // Not a single shot: it fires on every turn of an event loop, so it covers each of the three
    // texts below. If no loop runs, it stays silent.
    cancel.start(0);
    for (const char* sql : {"SELECT 1 UNION SELECT 2", "DELETE FROM orders", "SELECT FROM"}) {
        std::ostringstream out;
        EXPECT_THROW(runSession({.sql = sql}, out), UnusableInput) << sql;
        EXPECT_EQ(out.str(), "") << sql;
    }

    // Exit status and the two output streams can only be seen from outside, so this starts the
    // real program. It gives status, errors and output, in that order.
    const auto start = [](const QStringList& arguments) {
        QProcess host;
        host.start(QCoreApplication::applicationDirPath() + "/qb-host", arguments);
        EXPECT_TRUE(host.waitForFinished(WaitForExit));
        return std::tuple(host.exitCode(), host.readAllStandardError().toStdString(),
                          host.readAllStandardOutput().toStdString());
    };
    const auto [status, message, printed] = start({"--sql", "SELECT 1 UNION SELECT 2"});
    EXPECT_EQ(status, 2);
    EXPECT_EQ(message, "qb-host: Query Builder does not support syntax:\n\nUNION\n");
    EXPECT_EQ(printed, "");
    EXPECT_THAT(start({"no such file.sqlite"}), testing::FieldsAre(2, HasSubstr("no such file"), ""));
}

TEST_F(ExampleHost, KeepsTheWindowAndTheDiagramBetweenRuns)
{
    const Options options{.sql = "SELECT * FROM orders"};
    QString layout;
    run(options, "Build", [&](Window& window) {
        window.resize(770, 540);
        window.move(20, 30);
        click(findText(&window, "Field"));
        window.setDiagramLayoutJSONString(window.diagramLayoutJSONString().replace("\"X\":40", "\"X\":123"));
        layout = window.diagramLayoutJSONString();
    });
    // A replacement that finds nothing leaves the text as it was, and the comparison in the second
    // run would then prove nothing about a changed diagram.
    ASSERT_TRUE(layout.contains("123"));
    run(options, "Cancel", [&](Window& window) {
        EXPECT_EQ(window.size(), QSize(770, 540));
        EXPECT_EQ(window.pos(), QPoint(20, 30));
        EXPECT_EQ(window.globalPreferences().value("QB.RelationMode"), "Field");
        EXPECT_EQ(window.diagramLayoutJSONString(), layout);
    });
}

TEST_F(ExampleHost, TakesOnlyADatabaseAndNeverWritesToIt)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("shop.sqlite");
    // The braces matter: `SqliteFile(path);` as a statement would declare a variable called `path`
    // instead of opening the file.
    EXPECT_THAT([&] { SqliteFile{path}; }, ThrowsMessage<std::runtime_error>(HasSubstr("no such file")));

    SqliteFile::createSample(path);
    std::ostringstream out;
    EXPECT_THAT([&] { SqliteFile(path).printRows("DELETE FROM orders", out); },
                ThrowsMessage<std::runtime_error>(HasSubstr("readonly")));

    // ReadWrite does not truncate, so the 28 bytes written replace the start of the file,
    // including SQLite's 16-byte signature, and the rest stays.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write("not the header of a database");
    file.close();
    EXPECT_THAT([&] { SqliteFile{path}; }, ThrowsMessage<std::runtime_error>(HasSubstr("not a database")));
}

TEST(HostOptions, RefusesWhatItDoesNotKnow)
{
    // The words are taken by value because the reader wants pointers to writable characters. They
    // stay valid until it returns. No program name comes first.
    const auto read = [](std::vector<std::string> words) {
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        return Options::read(arguments);
    };
    // An option that needs a value takes the next word whatever it looks like, so `--dark` becomes
    // the SQL here and does not set the flag.
    const Options options = read({"--sql", "--dark", "shop.db", "--dialect", "oracle"});
    EXPECT_EQ(options.sql, "--dark");
    EXPECT_FALSE(options.dark);
    EXPECT_EQ(options.databasePath, "shop.db");
    EXPECT_EQ(options.dialect, DatabaseTypeOracle);

    // In turn: an unknown dialect, an option without its value, an unknown option, and a second
    // path.
    for (const auto& words : std::vector<std::vector<std::string>>{{"--dialect", "db2"}, {"--sql"}, {"-x"}, {"a", "b"}})
        EXPECT_THROW(read(words), std::runtime_error) << words[0];
}

} // namespace
} // namespace QB::Host
