/*
 * Runs a throwaway database for tests: a PostgreSQL or MariaDB server started as a child process
 * inside its own folder, or an in-memory SQLite database. The constructor prepares the data
 * directory, launches the server and retries the connection until it opens, so SQL can be run as
 * soon as construction succeeds; failures on the way throw. One process object serves first the
 * setup program and then the server, and one connection carries all SQL.
 */
#include "system/Server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVariant>

#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace QB::Testing {

namespace {

constexpr int PatienceMilliseconds = 120'000;
constexpr int RetryMilliseconds = 50;

QString driverOf(DatabaseType type)
{
    return type == DatabaseTypePostgreSQL ? "QPSQL" : type == DatabaseTypeMariaDB ? "QMARIADB" : "QSQLITE";
}

/// Empty when there is no such program. Debian keeps the servers out of a user's PATH.
QString findProgram(const QString& name)
{
    // Each version folder goes to the front, so with 15 and 16 installed the search tries 16, then
    // 15, then PATH, then /usr/sbin.
    QStringList folders = qEnvironmentVariable("PATH").split(':') << "/usr/sbin";
    for (const QFileInfo& version : QDir("/usr/lib/postgresql").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders.prepend(version.filePath() + "/bin");
    return QStandardPaths::findExecutable(name, folders);
}

} // namespace

bool Server::isInstalled(DatabaseType type)
{
    const bool hasServer =
        type == DatabaseTypeSQLite || !findProgram(type == DatabaseTypeMariaDB ? "mariadbd" : "initdb").isEmpty();
    return hasServer && QSqlDatabase::isDriverAvailable(driverOf(type));
}

// The folder's path doubles as the connection name, which keeps several instances apart. It also
// means _folder has to be declared before _database in the class.
Server::Server(DatabaseType type) : _type(type), _database(QSqlDatabase::addDatabase(driverOf(type), _folder.path()))
{
    // Neither server is willing to run as root.
    const passwd* user = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    const uid_t userId = user ? user->pw_uid : geteuid();
    if (user && chown(qPrintable(_folder.path()), userId, user->pw_gid) != 0)
        throw std::runtime_error("cannot hand the folder to the server's user");
    // Runs in the child between fork and exec. The order matters: Linux clears the parent-death
    // signal when the user id changes, so it is requested after setuid. With it, a crashed test
    // run leaves no server behind.
    _process.setChildProcessModifier([userId] {
        if (setuid(userId) != 0 || prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
            _exit(EXIT_FAILURE);
    });
    _process.setWorkingDirectory(_folder.path());
    _process.setProcessChannelMode(QProcess::MergedChannels);

    if (type == DatabaseTypePostgreSQL) {
        startPostgreSQL();
    } else if (type == DatabaseTypeMariaDB) {
        startMariaDB();
    } else {
        _database.setDatabaseName(":memory:");
        connect();
    }
}

Server::~Server()
{
    // Qt expects no handle to be using a connection when it is removed. Disconnecting also comes
    // before terminate because PostgreSQL answers SIGTERM by waiting for its clients to leave.
    _database = {};
    QSqlDatabase::removeDatabase(_folder.path());
    if (_process.state() != QProcess::NotRunning) {
        _process.terminate();
        _process.waitForFinished(PatienceMilliseconds);
    }
}

std::string Server::schema() const
{
    return _type == DatabaseTypePostgreSQL ? "public" : _type == DatabaseTypeMariaDB ? "shop" : "main";
}

// Gives one string per row, so SELECT 1, NULL yields "1,-". Statements without a result set give
// an empty vector.
std::vector<std::string> Server::run(const std::string& sql)
{
    QSqlQuery query(_database);
    if (!query.exec(QString::fromStdString(sql)))
        throw std::runtime_error(query.lastError().text().toStdString() + "\nin: " + sql);

    std::vector<std::string> rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << (query.isNull(column) ? "-" : query.value(column).toString());
        rows.push_back(values.join(',').toStdString());
    }
    return rows;
}

// Returns an empty string if the statement succeeds, in which case its effects remain.
std::string Server::refusal(const std::string& sql)
{
    QSqlQuery query(_database);
    if (query.exec(QString::fromStdString(sql)))
        return {};
    return (query.lastError().nativeErrorCode() + ' ' + query.lastError().databaseText()).toStdString();
}

void Server::startPostgreSQL()
{
    const QString data = _folder.filePath("data");
    launch("initdb", {"-D", data, "-U", "test", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"});
    awaitSuccess();
    launch("postgres", {"-D", data, "-k", _folder.path(), "-h", "", "-F"});

    // libpq takes a host name starting with a slash as the directory of the server's socket, the
    // one passed with -k.
    _database.setHostName(_folder.path());
    _database.setUserName("test");
    _database.setDatabaseName("postgres");
    connect();
}

void Server::startMariaDB()
{
    const QString socket = _folder.filePath("socket");
    // Shared by both programs, so the server opens the very data directory that the install step
    // filled.
    const QStringList options{"--no-defaults", "--datadir=" + _folder.filePath("data"), "--tmpdir=" + _folder.path(),
                              "--innodb-log-file-size=4M"};
    launch("mariadb-install-db", options);
    awaitSuccess();
    launch("mariadbd", options + QStringList{"--socket=" + socket, "--skip-networking", "--skip-grant-tables"});

    _database.setConnectOptions("UNIX_SOCKET=" + socket);
    connect();
    // The connection opens without a database because this one doesn't exist yet. USE lasts only
    // for this connection, and schema() relies on the same name.
    run("CREATE DATABASE shop CHARACTER SET utf8mb4 COLLATE utf8mb4_bin");
    run("USE shop");
}

void Server::launch(const QString& program, const QStringList& arguments)
{
    _process.start(findProgram(program), arguments);
    if (!_process.waitForStarted(PatienceMilliseconds))
        throw std::runtime_error("cannot start " + program.toStdString());
}

void Server::awaitSuccess()
{
    // The output includes standard error, since the channels are merged.
    if (!_process.waitForFinished(PatienceMilliseconds) || _process.exitCode() != 0)
        throw std::runtime_error(_process.readAll().toStdString());
}

void Server::connect()
{
    for (const QDeadlineTimer deadline(PatienceMilliseconds); !_database.open();) {
        // Waiting for the process to finish doubles as the pause between attempts and notices at
        // once if the server dies. SQLite has no process, so its first failed open throws.
        if (_process.state() == QProcess::NotRunning || _process.waitForFinished(RetryMilliseconds) ||
            deadline.hasExpired())
            throw std::runtime_error(_database.lastError().text().toStdString() + _process.readAll().toStdString());
    }
}

} // namespace QB::Testing
