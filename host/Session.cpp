/*
 * Runs the query builder once, from the checked command line to the printed SQL. The SQL and the
 * database are tried first, so that a refusal comes before a window exists. Then the callbacks are
 * installed, and the engine is connected to the database for its tables, fields and foreign keys.
 * The window edits the engine's query, and its result decides whether nothing, the SQL, or the SQL
 * and its rows are written. Window layout, preferences and diagram positions pass from one run to
 * the next through QSettings.
 */
#include "Session.h"

#include "PreviewPanel.h"
#include "SqliteFile.h"
#include "WorkerThread.h"
#include "controls/Theme.h"
#include "core/bridge/QBQueryParser.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/tools/Searches.h"
#include "quoting/IdentifierQuoting.h"
#include "window/QueryBuilderWindowController.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <ostream>

namespace QB::Host {

namespace {

using Window = QueryBuilderWindowController;

void installHooks(const Options& options)
{
    // Read before setPalette() below replaces it; afterwards the test for a dark desktop would
    // measure the theme's own colours.
    const QPalette desktop = QApplication::palette();
    // Without --dark, a desktop counts as dark when its window background is darker than its text,
    // for example a lightness of 40 against 220.
    const bool dark = options.dark || desktop.window().color().lightness() < desktop.windowText().color().lightness();
    Callback::isDarkTheme = [dark] { return dark; };
    QApplication::setPalette(Theme::palette());

    Callback::formatIdentifier = formatIdentifier;
    Callback::showError = [](const std::string& message) {
        const auto windows = QApplication::topLevelWidgets();
        const auto window = std::ranges::find_if(windows, [](QWidget* each) { return qobject_cast<Window*>(each); });
        // open() returns at once, so the box has to outlive this function: it is on the heap and
        // deletes itself when closed. With no builder window among the top-level widgets it has no
        // parent.
        auto* box = new QMessageBox(QMessageBox::Warning, QObject::tr("Query Builder"), QString::fromStdString(message),
                                    QMessageBox::Ok, window == windows.end() ? nullptr : *window);
        // Otherwise Qt could take a message that contains angle brackets for rich text.
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
}

// Parses without an engine, only to get the message; an empty one means that the SQL was accepted.
// Without --sql there is nothing to check.
void refuseUnreadable(const Options& options)
{
    std::string message;
    if (options.sql)
        QBQueryParser::parse_SQL(nullptr, *options.sql, options.dialect, SqliteFile::Schema, nullptr, &message,
                                 nullptr);
    if (!message.empty())
        throw UnusableInput(message);
}

// Turns a failure to open into UnusableInput, which keeps it apart from errors that occur later,
// while the database is in use.
SqliteFile openDatabase(const QString& path)
{
    try {
        return SqliteFile(path);
    } catch (const std::runtime_error& error) {
        throw UnusableInput(error.what());
    }
}

/// Runs the window with what the last run left, and keeps what this one leaves.
int runWindow(QBEngine_MAC& engine, const Options& options)
{
    QSettings settings("qb", "qb-host");
    // The canonical path gives one file the same key whether it was named by a relative path or
    // through a symbolic link.
    const QString database =
        options.databasePath ? QFileInfo(QString::fromStdString(*options.databasePath)).canonicalFilePath() : "sample";
    // QSettings reads a slash as a group separator, so the path is encoded: /tmp/a.sqlite becomes
    // %2Ftmp%2Fa.sqlite, a single key below "diagrams".
    const QString diagramKey = "diagrams/" + QUrl::toPercentEncoding(database);

    Window window;
    window.setAllowBuildAndRun(options.dialect == DatabaseTypeSQLite);
    window.loadWindowLayoutDictionary(settings.value("window").toMap());
    window.loadGlobalPreferences(settings.value("preferences").toMap());
    window.setPreviewPanel(new PreviewPanel);
    window.setEngine(&engine);
    window.setDiagramLayoutJSONString(settings.value(diagramKey).toString());

    const int result = window.exec();

    settings.setValue("window", window.windowLayoutDictionary());
    settings.setValue("preferences", window.globalPreferences());
    // On the top layer with an empty FROM clause there are no tables to place, so the layout
    // stored earlier is kept instead of being overwritten.
    if (engine.currentTopLevelQueryComponentLayer() > 0 || Tools::obtainFromSQLExpression(&engine)->root)
        settings.setValue(diagramKey, window.diagramLayoutJSONString());
    return result;
}

} // namespace

void runSession(const Options& options, std::ostream& out)
{
    refuseUnreadable(options);
    // Declared before the database, so that the folder is removed only after the database in it
    // has been closed.
    std::optional<QTemporaryDir> sampleFolder;
    QString path = QString::fromStdString(options.databasePath.value_or(""));
    if (!options.databasePath) {
        path = sampleFolder.emplace().filePath("shop.sqlite");
        SqliteFile::createSample(path);
    }
    const SqliteFile database = openDatabase(path);

    installHooks(options);
    const WorkerThread worker;
    QBEngine_MAC engine;
    engine.setDatabaseInfo(options.dialect, 0);
    engine.setCurrentSchema(SqliteFile::Schema);
    // Both callbacks hold a plain pointer to the database, which is declared before the engine and
    // therefore outlives it.
    engine.registerIdentifierCandidateChildrenUpdater(std::bind_front(&SqliteFile::fillChildren, &database));
    engine.registerForeignKeySearcher(std::bind_front(&SqliteFile::foreignKeys, &database));
    engine.addRefreshRootIdentifierCandidateChildrenRequest(false);
    engine.refreshRequestedIdentifierCandidateChildren(true);
    if (options.sql)
        engine.parseQuery(*options.sql);

    const int result = runWindow(engine, options);
    if (result == Window::ResultCancel)
        return;

    // Built once, so that the text printed is the text that is run.
    const std::string sql = engine.buildQuery();
    // Shown before a slow run begins.
    out << sql << '\n' << std::flush;
    if (result == Window::ResultBuildAndRun) {
        out << '\n';
        database.printRows(sql, out);
    }
}

} // namespace QB::Host
