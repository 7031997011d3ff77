// qb-bench-host: how soon the example host shows its window with everything in it, in how much memory, and what it
// costs while idle. It starts itself once for each case, so that loading the program is part of the time.

#include "Session.h"
#include "core/engine/QBEngine_MAC.h"
#include "window/QueryBuilderWindowController.h"

#include <QApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <iostream>
#include <sys/resource.h>

namespace {

using namespace std::chrono_literals;

constexpr int Tables = 64;
constexpr int FieldsPerTable = 50;
/// Idle begins once the links that the diagram draws first have ended their prompt, which runs for 1.5 s.
constexpr auto SettlingTime = 2s;
constexpr auto IdleTime = 3s;
constexpr long KilobytesPerMegabyte = 1024;

/// The same clock in every process.
long long nowInMilliseconds()
{
    return std::chrono::steady_clock::now().time_since_epoch() / 1ms;
}

bool showsEverything(const QB::QueryBuilderWindowController& window)
{
    const QB::QBEngine& engine = *window.engine();
    const auto& schemas = engine.identifierCandidateRootNode()->children;
    return !engine.isParsingQuery() && !engine.isRefreshingIdentifierCandidateChildren() && !schemas.empty() &&
           !schemas.front()->children.empty();
}

void reportIdleCost(QDialog* window)
{
    QTimer::singleShot(IdleTime, [window, before = std::clock()] {
        const double busySeconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%ld MB at most, %.2f %% of a processor while idle\n", usage.ru_maxrss / KilobytesPerMegabyte,
                    100 * busySeconds / static_cast<double>(IdleTime.count()));
        window->reject();
    });
}

void measure(long long startedAt, const QB::Host::Options& options)
{
    QTimer probe;
    probe.callOnTimeout([&] {
        auto* window = qobject_cast<QB::QueryBuilderWindowController*>(QApplication::activeModalWidget());
        if (!window || !showsEverything(*window))
            return;
        probe.stop();
        QApplication::processEvents();
        window->repaint();
        std::printf("shown after %lld ms, ", nowInMilliseconds() - startedAt);
        QTimer::singleShot(SettlingTime, [window] { reportIdleCost(window); });
    });
    probe.start(1ms);
    QB::Host::runSession(options, std::cout);
}

/// Answers a query that joins all the tables.
QString createLargeDatabase(const QString& path)
{
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE");
    database.setDatabaseName(path);
    database.open();
    database.transaction();

    QStringList fields;
    for (int field = 0; field < FieldsPerTable; ++field)
        fields << QString("f%1").arg(field);
    QString sql = "SELECT t0.f0 FROM t0";
    for (int table = 0; table < Tables; ++table) {
        QSqlQuery(database).exec(QString("CREATE TABLE t%1 (%2)").arg(table).arg(fields.join(',')));
        if (table > 0)
            sql += QString(" INNER JOIN t%1 ON t%1.f0 = t%2.f1").arg(table).arg(table - 1);
    }
    database.commit();
    return sql;
}

int runCase(const char* title, const QStringList& arguments)
{
    std::cout << title << ": " << std::flush;
    return QProcess::execute(QApplication::applicationFilePath(),
                             QStringList(QString::number(nowInMilliseconds())) + arguments);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        const QApplication application(argc, argv);
        measure(std::stoll(argv[1]), QB::Host::Options::read(std::span(argv, argc).subspan(2)));
        return EXIT_SUCCESS;
    }

    const QTemporaryDir folder;
    // Neither the settings of the machine nor its warnings about them come into the figures.
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    const QApplication application(argc, argv);
    const QString large = folder.filePath("large.sqlite");
    const QString join = createLargeDatabase(large);
    return runCase("example host, sample", {}) | runCase("example host, 64-table join", {large, "--sql", join});
}
