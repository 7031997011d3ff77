#pragma once

#include "core/base/DatabaseInfo.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace QB::Testing {

/// An empty SQLite, PostgreSQL or MariaDB server in a temporary folder, reachable only through a socket there.
class Server {
public:
    /// Whether both the server and Qt's driver for it are on this machine.
    static bool isInstalled(DatabaseType type);

    /// Throws std::runtime_error when it does not start.
    explicit Server(DatabaseType type);
    ~Server();

    /// The schema that tables are made in.
    std::string schema() const;

    /// Each row as its values with commas between them; NULL reads "-". Throws std::runtime_error with the server's
    /// message.
    std::vector<std::string> run(const std::string& sql);

    /// Why the server refuses to run `sql`: its own code of the error, a blank and its message. Empty when it runs.
    std::string refusal(const std::string& sql);

private:
    void startPostgreSQL();
    void startMariaDB();
    void launch(const QString& program, const QStringList& arguments);
    void awaitSuccess();
    void connect();

    DatabaseType _type;
    QTemporaryDir _folder;
    QProcess _process;
    QSqlDatabase _database;
};

} // namespace QB::Testing
