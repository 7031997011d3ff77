#pragma once

#include "core/engine/QBEngine.h"

#include <QString>

#include <iosfwd>
#include <memory>

namespace QB::Host {

/// A SQLite database that is only ever read. Any thread may use it: each thread has a connection of its own, kept
/// until the thread finishes, so that the schema is not read again for every call. It has to outlive the threads
/// that use it. Every operation throws std::runtime_error with the database's message when it fails.
class SqliteFile {
public:
    static constexpr char Schema[] = "main";

    /// Fails unless the file is there and is a database.
    explicit SqliteFile(const QString& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    /// Writes the sample shop into a new file.
    static void createSample(const QString& path);

    /// What an engine needs as its updater and as its foreign-key searcher.
    void fillChildren(IQBIdentifierCandidateAccessor* accessor, QBIdentifierCandidate* node) const;
    QBEngine::ForeignKeys foreignKeys(const QBIdentifierObjectPath& table,
                                      const std::set<QBIdentifierObjectPath>& others) const;

    /// Prints the column names and then the rows, with tabs between the values.
    void printRows(const std::string& sql, std::ostream& out) const;

private:
    class Connections;

    QString _path;
    std::unique_ptr<Connections> _connections;
};

} // namespace QB::Host
